// Object factories a plug-in registers while it loads, and the creator behind its createObject.
// These templates are instantiated inside the plug-in: the map is the plug-in's own.
#pragma once

#include "orvane/CString.h"
#include "vendrel/framework/Logger.h"

#include <map>
#include <memory>
#include <type_traits>

namespace sof::framework {

template <class Product> class BaseFactory {
public:
    virtual ~BaseFactory() = default;
    // A new object owned by the caller.
    virtual Product* createInstance() = 0;
};

template <class Product, class T> class Factory : public BaseFactory<Product> {
public:
    Product* createInstance() override { return new T(); }
};

// Factories by key, ordered by plain comparison of the wide keys. Owns its factories.
template <class Key, class FactoryPointer> class ObjectFactoryMap {
public:
    using FactoryType = std::remove_pointer_t<FactoryPointer>;
    using Map = std::map<Key, std::unique_ptr<FactoryType>>;
    using const_iterator = typename Map::const_iterator;

    const_iterator begin() const { return m_factories.begin(); }
    const_iterator end() const { return m_factories.end(); }
    const_iterator find(const Key& key) const { return m_factories.find(key); }
    std::size_t size() const { return m_factories.size(); }

    // Replaces (and deletes) a factory stored under the same key before.
    void insert(const Key& key, std::unique_ptr<FactoryType> factory) {
        m_factories[key] = std::move(factory);
    }
    // The factory stored under the key; null when none is (or a null one is).
    FactoryPointer get(const Key& key) const {
        const auto it = m_factories.find(key);
        return it == m_factories.end() ? nullptr : it->second.get();
    }

private:
    Map m_factories;
};

// Never loads other libraries: only the local map is searched.
struct NullCreator {
    template <class Product>
    static Product* createObject(const CString& path, const CString& dllName, const CString& key) {
        return nullptr;
    }
};

// The texts the creator logs to the "ObjectCreation" logger.
struct ObjectCreationLog {
    static constexpr wchar_t kLoggerName[] = L"ObjectCreation";
    static constexpr wchar_t kAddFactoryCalled[] = L"[ObjectCreator#addFactory] Called, key: '%1'";
    static constexpr wchar_t kAddFactoryAdded[] =
        L"[ObjectCreator#addFactory] Factory for key '%1' added.";
    static constexpr wchar_t kMapCalled[] = L"[ObjectCreator#getInstanceMap] Called.";
    static constexpr wchar_t kMapCreated[] =
        L"[ObjectCreator#getInstanceMap] Instance ObjectFactoryMap is NULL, create it.";
    static constexpr wchar_t kMapReturned[] =
        L"[ObjectCreator#getInstanceMap] Return instance ObjectFactoryMap.";
    static constexpr wchar_t kCtorCalled[] = L"[ObjectCreator#ctor] Called";
    static constexpr wchar_t kLocalSearch[] =
        L"[ObjectCreator#createObject] Do local search, path='%1', key='%2'";
    static constexpr wchar_t kOnlyLocalSearch[] =
        L"[ObjectCreator#createObject] Do ONLY local search.";
    static constexpr wchar_t kCreateLocalCalled[] =
        L"[ObjectCreator#createLocalObject] Called, key: %1";
    static constexpr wchar_t kNoInstantiator[] =
        L"[ObjectCreator#createLocalObject] No intantiator for class VENDREL_API available.";
};

template <class Product, class Creator> class ObjectCreator {
public:
    using FactoryMap = ObjectFactoryMap<CString, BaseFactory<Product>*>;

    ObjectCreator() { logger().log(Logger::LEVEL_TRACE, ObjectCreationLog::kCtorCalled); }

    // A new object for the key, owned by the caller; null for a key without a factory.
    Product* createObject(const CString& key) {
        if (!m_localSearch) {
            return Creator::template createObject<Product>(m_path, m_dllName, key);
        }
        logger().log(Logger::LEVEL_TRACE, ObjectCreationLog::kLocalSearch, m_path, key);
        if (m_path.IsEmpty() && m_dllName.IsEmpty()) {
            logger().log(Logger::LEVEL_TRACE, ObjectCreationLog::kOnlyLocalSearch);
            return createLocalObject(key);
        }
        Product* product = createLocalObject(key);
        return product ? product : Creator::template createObject<Product>(m_path, m_dllName, key);
    }

    static void addFactory(const CString& key, std::unique_ptr<BaseFactory<Product>> factory) {
        logger().log(Logger::LEVEL_TRACE, ObjectCreationLog::kAddFactoryCalled, key);
        getInstanceMap().insert(key, std::move(factory));
        logger().log(Logger::LEVEL_TRACE, ObjectCreationLog::kAddFactoryAdded, key);
    }

    // Created on first use; destroyed, with its factories, when the library unloads.
    static FactoryMap& getInstanceMap() {
        logger().log(Logger::LEVEL_TRACE, ObjectCreationLog::kMapCalled);
        if (!s_instanceMap) {
            logger().log(Logger::LEVEL_TRACE, ObjectCreationLog::kMapCreated);
            s_instanceMap = std::make_unique<FactoryMap>();
        }
        logger().log(Logger::LEVEL_TRACE, ObjectCreationLog::kMapReturned);
        return *s_instanceMap;
    }

private:
    Product* createLocalObject(const CString& key) {
        logger().log(Logger::LEVEL_INFO, ObjectCreationLog::kCreateLocalCalled, key);
        const auto end = getInstanceMap().end();
        if (getInstanceMap().find(key) == end) {
            return nullptr;
        }
        BaseFactory<Product>* factory = getInstanceMap().get(key);
        if (!factory) {
            logger().log(Logger::LEVEL_INFO, ObjectCreationLog::kNoInstantiator);
            return nullptr;
        }
        return factory->createInstance();
    }

    static Logger& logger() {
        static Logger& creationLogger = LoggerFactory::getLogger(ObjectCreationLog::kLoggerName);
        return creationLogger;
    }

    bool m_localSearch = true;
    CString m_path;
    CString m_dllName;

    inline static std::unique_ptr<FactoryMap> s_instanceMap;
};

} // namespace sof::framework
