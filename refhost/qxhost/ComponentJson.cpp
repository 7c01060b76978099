// Components as the model saves them, as JSON.
#include "ComponentJson.h"

#include "CHostSession.h"
#include "model/IGroupwareComponent.h"
#include "orvane/CXmlDocument.h"

#include <regex>

namespace refhost::qxhost {

namespace {

using orvane::access::CXmlElement;

std::string Attr(const CXmlElement& element, const wchar_t* name) {
    return Utf8(element.GetAttrValue(name));
}

// Param and Attribute children as name-value pairs.
nlohmann::json NamedValues(const CXmlElement& element, const wchar_t* kind) {
    nlohmann::json values = nlohmann::json::array();
    for (const CXmlElement& child : element.GetChildElements()) {
        if (child.GetElementName() == kind) {
            values.push_back({{"name", Attr(child, L"name")}, {"value", Attr(child, L"value")}});
        }
    }
    return values;
}

nlohmann::json Materials(const CXmlElement& subItem) {
    nlohmann::json materials = nlohmann::json::array();
    for (const CXmlElement& list : subItem.GetChildElements()) {
        if (list.GetElementName() != L"Materials") {
            continue;
        }
        for (const CXmlElement& material : list.GetChildElements()) {
            materials.push_back({{"id", Attr(material, L"id")},
                                 {"code", Attr(material, L"dm")},
                                 {"name", Attr(material, L"mc")},
                                 {"unit", Attr(material, L"dw")},
                                 {"quantity", Attr(material, L"l")}});
        }
    }
    return materials;
}

// A component as the model saves it, which is every sub-item's parameters, records and
// installed materials.
nlohmann::json ComponentJson(const IGroupwareComponent& component) {
    orvane::access::CXmlDocument document;
    CXmlElement root = document.GetElementRoot();
    component.SaveXml(root);
    nlohmann::json subItems = nlohmann::json::array();
    for (const CXmlElement& child : root.GetChildElements()) {
        if (child.GetElementName() != L"SubItem") {
            continue;
        }
        subItems.push_back({{"name", Attr(child, L"name")},
                            {"type", Attr(child, L"type")},
                            {"segment", Attr(child, L"segment")},
                            {"params", NamedValues(child, L"Param")},
                            {"records", NamedValues(child, L"Attribute")},
                            {"materials", Materials(child)}});
    }
    return {{"category", Utf8(component.GetCategory())},
            {"name", Utf8(component.GetName())},
            {"subItems", std::move(subItems)}};
}

} // namespace

std::string Shortened(const std::string& text) {
    static const std::regex kIdentifier(
        "\\{?([0-9A-Fa-f]{8})-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?");
    return std::regex_replace(text, kIdentifier, "{$1…}");
}

nlohmann::json ComponentsJson(const std::vector<IGroupwareComponent*>& components) {
    nlohmann::json list = nlohmann::json::array();
    for (const IGroupwareComponent* component : components) {
        if (component) {
            list.push_back(ComponentJson(*component));
        }
    }
    return list;
}

} // namespace refhost::qxhost
