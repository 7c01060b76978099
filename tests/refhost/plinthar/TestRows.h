// Small row trees for list tests: each row answers its cells from a tag -> value table.
#pragma once

#include "plinthar/listctrl/IStandardData.h"
#include "plinthar/listctrl/IStandardDatas.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plinthar::listctrl::testing {

class CTestRow;

class CTestRows : public IStandardDatas {
public:
    IStandardData* GetAt(int index) override;
    int GetCount() override { return static_cast<int>(rows.size()); }

    std::vector<std::unique_ptr<CTestRow>> rows;
};

class CTestRow : public IStandardData {
public:
    explicit CTestRow(CTestRow* parent = nullptr) : m_parent(parent) {}

    IStandardData* GetParent() override { return m_parent; }
    IStandardDatas* GetChildren() override { return &m_children; }
    DataValue GetValue(const CString& tag) override {
        ++reads;
        const auto it = values.find(tag.str());
        return it == values.end() ? DataValue() : it->second;
    }

    // Adds a child row whose "名称" is `name`.
    CTestRow& Add(const wchar_t* name) {
        m_children.rows.push_back(std::make_unique<CTestRow>(this));
        CTestRow& child = *m_children.rows.back();
        child.values[L"名称"] = DataValue(name);
        return child;
    }

    std::map<std::wstring, DataValue> values;
    int reads = 0;

private:
    CTestRow* m_parent;
    CTestRows m_children;
};

inline IStandardData* CTestRows::GetAt(int index) {
    return rows.at(index).get();
}

// A forest of root rows; roots() gives them as the list takes them.
struct CTestForest {
    CTestRow& Add(const wchar_t* name) {
        roots.push_back(std::make_unique<CTestRow>());
        roots.back()->values[L"名称"] = DataValue(name);
        return *roots.back();
    }
    std::vector<IStandardData*> Roots() const {
        std::vector<IStandardData*> result;
        for (const auto& root : roots) {
            result.push_back(root.get());
        }
        return result;
    }
    std::vector<std::unique_ptr<CTestRow>> roots;
};

} // namespace plinthar::listctrl::testing
