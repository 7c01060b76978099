// List styles read from a configuration file; the file format is in docs/list-styles.md.
#pragma once

#include "orvane/CString.h"

#include <memory>
#include <vector>

namespace plinthar::listctrl {

class CListStyleDefine;

class CListCtrlEditConfig {
public:
    // rootName: the name the file's root element must have.
    explicit CListCtrlEditConfig(const CString& rootName);
    ~CListCtrlEditConfig();
    CListCtrlEditConfig(const CListCtrlEditConfig&) = delete;
    CListCtrlEditConfig& operator=(const CListCtrlEditConfig&) = delete;

    // Replaces the styles by those of the file. A file that is missing, does not parse, has
    // another root or a bad column keeps no style at all and returns false; GetLastError
    // then names the file and the reason, and so does a line of the host log.
    bool LoadConfigFile(const CString& path);
    // The style of that name, owned by this object; null when there is none. A style asked for
    // that a loaded file lacks is named in the host log (once), since its list stays empty.
    const CListStyleDefine* GetStyleDefine(const CString& name) const;

    const CString& GetRootName() const { return m_rootName; }
    int GetStyleCount() const { return static_cast<int>(m_styles.size()); }
    const CString& GetLastError() const { return m_lastError; }

private:
    CString m_rootName;
    const CListStyleDefine* FindStyle(const CString& name) const;

    CString m_lastError;
    CString m_loadedPath;
    mutable std::vector<CString> m_reportedMissing;
    std::vector<std::unique_ptr<CListStyleDefine>> m_styles;
};

} // namespace plinthar::listctrl

namespace plinthar {
// Callers name the configuration directly under plinthar as well.
using listctrl::CListCtrlEditConfig;
} // namespace plinthar
