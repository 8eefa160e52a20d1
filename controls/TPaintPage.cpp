#include "controls/TPaintPage.h"
#include <QPainter>

void TPaintPage::Resize(int left, int top, int right, int bottom)
{
    const int w = right - left;
    const int h = bottom - top;
    m_source = QRect(0, 0, qMax(0, w), qMax(0, h));
    m_destination = QRect(left, top, qMax(0, w), qMax(0, h));
    if (w <= 0 || h <= 0) {
        m_bitmap = QImage();
        return;
    }
    // A new bitmap starts black, as a new device bitmap does, never with what the memory
    // held before.
    if (m_bitmap.size() != QSize(w, h)) {
        m_bitmap = QImage(w, h, QImage::Format_RGB32);
        m_bitmap.fill(Qt::black);
    }
}

void TPaintPage::SetWidth(int width)
{
    Resize(m_destination.left(), m_destination.top(), m_destination.left() + width, m_destination.top() + m_source.height());
}

void TPaintPage::Fill(TColor color)
{
    if (HasArea())
        m_bitmap.fill(ToQColor(color));
}
