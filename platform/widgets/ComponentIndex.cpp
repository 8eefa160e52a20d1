/*
 * Maps object names to objects, so a lookup is one hash probe. Two maps are kept in step: m_byName
 * serves FindComponent, and m_byObject holds the name and the destroyed connection that Remove
 * needs. Add fills both, while Remove, called by hand or by that connection, empties both.
 */
#include "platform/widgets/ComponentIndex.h"
#include "platform/widgets/Control.h"
#include <QObject>

// Has to agree with CaseInsensitiveEqual: names that compare equal must land in the same bucket,
// so "Edit1" and "EDIT1" are folded before they are mixed in.
size_t TComponentIndex::CaseInsensitiveHash::operator()(const QString& s) const noexcept
{
    size_t h = 1469598103934665603ull;
    for (QChar c : s) {
        char16_t u = c.unicode();
        // Control names are ASCII; folding through the Unicode tables only for the rest.
        if (u < 0x80)
            u = (u >= 'A' && u <= 'Z') ? char16_t(u + 32) : u;
        else
            u = c.toCaseFolded().unicode();
        h ^= u;
        h *= 1099511628211ull;
    }
    return h;
}

bool TComponentIndex::CaseInsensitiveEqual::operator()(const QString& a, const QString& b) const noexcept
{
    if (a.size() != b.size())
        return false;
    const QChar* p = a.constData();
    const QChar* q = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = p[i].unicode(), y = q[i].unicode();
        if (x == y)
            continue;
        // The cheap folding below covers ASCII only, so a differing pair with another character
        // hands the whole names to Qt.
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= 'A' && x <= 'Z') x = char16_t(x + 32);
        if (y >= 'A' && y <= 'Z') y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

TComponentIndex::~TComponentIndex() { Clear(); }

bool TComponentIndex::Add(QObject* component)
{
    if (!component || m_byObject.contains(component))
        return false;
    const QString name = component->objectName();
    if (name.isEmpty() || m_byName.count(name))
        return false;
    m_byName.emplace(name, component);
    Entry e;
    e.name = name;
    // The lambda holds this and the connection has no receiver object, so only a disconnect ends
    // it. The object is already being destroyed when it runs, so Remove uses the pointer just as a
    // key.
    e.watch = QObject::connect(component, &QObject::destroyed, [this](QObject* gone) { Remove(gone); });
    m_byObject.insert(component, e);
    return true;
}

void TComponentIndex::Remove(QObject* component)
{
    auto it = m_byObject.find(component);
    if (it == m_byObject.end())
        return;
    QObject::disconnect(it->watch);
    // Looks up the name stored by Add, so an object renamed since is still found.
    auto named = m_byName.find(it->name);
    if (named != m_byName.end() && named->second == component)
        m_byName.erase(named);
    m_byObject.erase(it);
}

int TComponentIndex::AddTree(QObject* root)
{
    if (!root)
        return 0;
    int added = 0;
    // A root that is no TComponent or is refused by Add is not counted, but its children are still
    // visited.
    if (dynamic_cast<TComponent*>(root) && Add(root))
        ++added;
    for (QObject* child : root->children())
        added += AddTree(child);
    return added;
}

void TComponentIndex::Clear()
{
    // Without this a component that outlives the index would call Remove on a dead index.
    for (const Entry& e : std::as_const(m_byObject))
        QObject::disconnect(e.watch);
    m_byObject.clear();
    m_byName.clear();
}

QObject* TComponentIndex::FindComponent(const QString& name) const
{
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}
