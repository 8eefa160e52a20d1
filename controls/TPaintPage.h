#pragma once
// One off-screen page of the plot control: a bitmap, where it lands on the control
// (destination) and the whole bitmap (source).
#include "platform/widgets/Colors.h"
#include <QFont>
#include <QImage>
#include <QRect>

class TPaintPage {
public:
    // Bitmap width right - left and height bottom - top; a page with no area holds no
    // bitmap and draws nothing.
    void Resize(int left, int top, int right, int bottom);
    void Fill(TColor color);
    void SetFont(const QFont& font) { m_font = font; }
    const QFont& Font() const { return m_font; }

    QImage& Bitmap() { return m_bitmap; }
    const QImage& Bitmap() const { return m_bitmap; }
    bool HasArea() const { return !m_bitmap.isNull(); }
    int Width() const { return m_source.width(); }
    int Height() const { return m_source.height(); }
    void SetWidth(int width);
    // (left, top) and size on the control.
    const QRect& Destination() const { return m_destination; }
    const QRect& Source() const { return m_source; }

private:
    QImage m_bitmap;
    QRect m_destination;
    QRect m_source;
    QFont m_font;
};
