#pragma once
// The numbered data series of the plot control, a singly linked list keyed by the
// plot number. New members go to the head.
#include "platform/widgets/Colors.h"
#include <cstdint>
#include <vector>

// 0 line, 1 points filled with the plot colour, 2 points filled with the background,
// 3 line with points of style 1, 4 line with points of style 2.
using TPlotStyle = uint8_t;

struct TPlotListMember {
    std::vector<double> x;
    std::vector<double> y;
    TColor color = 0;
    TPlotStyle style = 0;
    int count = 0;
    int number = 0;
    TPlotListMember* next = nullptr;
};

class TPlotList {
public:
    TPlotList() = default;
    // A deep copy, walked from the source's head and pushed at the head: the copy
    // holds the members in reverse order.
    TPlotList(const TPlotList& other);
    TPlotList& operator=(const TPlotList&) = delete;
    ~TPlotList();

    // Replaces the points of plot number (its colour, style and place stay) and returns
    // true, or pushes a new member at the head and returns false.
    bool AddOrReplace(const double* x, const double* y, int count, int number, TColor color, TPlotStyle style);
    TPlotListMember* Find(int number) const;
    bool Remove(int number);
    void Clear();
    TPlotListMember* Head() const { return m_head; }
    bool Empty() const { return m_head == nullptr; }

private:
    TPlotListMember* m_head = nullptr;
};
