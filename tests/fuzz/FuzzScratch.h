// A scratch folder of one fuzzing process, in memory (/dev/shm) where there is one so that
// saving and syncing cost little, removed with its files when the process ends.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qxfuzz {

class CFuzzScratch {
public:
    static CFuzzScratch& Get() {
        static CFuzzScratch scratch;
        return scratch;
    }
    // The folder, ending with a separator.
    std::string Folder() const { return m_folder.string() + "/"; }
    // Writes the bytes to the file of that name (sub-folders made) and returns its path.
    std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        const std::filesystem::path path = m_folder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path.string();
    }

private:
    CFuzzScratch() {
        const bool shm = std::filesystem::is_directory("/dev/shm");
        std::string pattern =
            ((shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path()) /
             "qx-fuzz-XXXXXX")
                .string();
        m_folder = ::mkdtemp(pattern.data());
    }
    ~CFuzzScratch() {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    std::filesystem::path m_folder;
};

} // namespace qxfuzz
