#pragma once
// The window's name index: find-component by name (case-insensitive, as the class
// library compares names) with a class test, without walking the widget tree.
#include <QHash>
#include <QMetaObject>
#include <QString>
#include <unordered_map>

class QObject;

class TComponentIndex {
public:
    TComponentIndex() = default;
    ~TComponentIndex();
    TComponentIndex(const TComponentIndex&) = delete;
    TComponentIndex& operator=(const TComponentIndex&) = delete;

    // Indexes the object under its objectName. Refuses an empty name or one already
    // taken by another object. A destroyed object leaves the index by itself.
    // Names are taken as they are when added.
    bool Add(QObject* component);
    void Remove(QObject* component);
    // Adds root and every object under it that is a TComponent with a name; returns
    // how many were added. Run once when a window has built its controls.
    int AddTree(QObject* root);
    void Clear();
    int Count() const { return int(m_byName.size()); }

    QObject* FindComponent(const QString& name) const;
    // The component of that name when it is of class T, else null.
    template <class T>
    T* Find(const QString& name) const
    {
        return dynamic_cast<T*>(FindComponent(name));
    }

private:
    struct CaseInsensitiveHash {
        size_t operator()(const QString& s) const noexcept;
    };
    struct CaseInsensitiveEqual {
        bool operator()(const QString& a, const QString& b) const noexcept;
    };
    struct Entry {
        QString name;
        QMetaObject::Connection watch;
    };
    std::unordered_map<QString, QObject*, CaseInsensitiveHash, CaseInsensitiveEqual> m_byName;
    QHash<QObject*, Entry> m_byObject;
};
