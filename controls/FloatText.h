#pragma once
// The class library's float-to-text conversion: up to 15 significant digits, no
// trailing zeros, a point as the decimal mark (0, 12.5, 1200, 0.42).
#include <QString>

inline QString FloatToText(long double v)
{
    return QString::number(double(v), 'g', 15);
}
