/*
 * Owns a chain of heap-allocated plot members, linked through their next pointers. AddOrReplace
 * uses Find to keep each number unique, and Remove, Clear and the destructor free what it
 * allocated. A pointer from Find or Head is therefore dead once its member is removed.
 */
#include "controls/TPlotList.h"

TPlotList::TPlotList(const TPlotList& other)
{
    for (const TPlotListMember* m = other.m_head; m; m = m->next) {
        auto* copy = new TPlotListMember(*m);
        // The member copy also took the source's next pointer, which must be overwritten or both
        // lists would share nodes.
        copy->next = m_head;
        m_head = copy;
    }
}

TPlotList::~TPlotList() { Clear(); }

bool TPlotList::AddOrReplace(const double* x, const double* y, int count, int number, TColor color, TPlotStyle style)
{
    const int n = count > 0 ? count : 0;
    if (TPlotListMember* m = Find(number)) {
        m->x.assign(x, x + n);
        m->y.assign(y, y + n);
        m->count = n;
        return true;
    }
    auto* m = new TPlotListMember;
    m->x.assign(x, x + n);
    m->y.assign(y, y + n);
    m->color = color;
    m->style = style;
    m->count = n;
    m->number = number;
    m->next = m_head;
    m_head = m;
    return false;
}

TPlotListMember* TPlotList::Find(int number) const
{
    for (TPlotListMember* m = m_head; m; m = m->next)
        if (m->number == number)
            return m;
    return nullptr;
}

bool TPlotList::Remove(int number)
{
    // Walking the links instead of the members lets the head be unlinked like any other member.
    for (TPlotListMember** link = &m_head; *link; link = &(*link)->next) {
        if ((*link)->number == number) {
            TPlotListMember* gone = *link;
            *link = gone->next;
            delete gone;
            return true;
        }
    }
    return false;
}

void TPlotList::Clear()
{
    while (m_head) {
        TPlotListMember* next = m_head->next;
        delete m_head;
        m_head = next;
    }
}
