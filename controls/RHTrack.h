#pragma once
// Track bar that can show a selection range (SelStart..SelEnd) on its track.
#include "platform/widgets/Control.h"
#include <QSlider>

class TrhTrackBar : public QSlider, public TControl {
    Q_OBJECT
public:
    // The track bar's own window style bit that shows the selection range.
    static constexpr unsigned TBS_ENABLESELRANGE = 0x0020;

    explicit TrhTrackBar(QWidget* parent = nullptr, const QString& name = QString());

    bool EnableRange() const { return m_enableRange; }
    // A change re-creates the control with the new style.
    void SetEnableRange(bool on);
    // The style the control is created with: the selection-range bit follows EnableRange.
    unsigned CreateParams(unsigned style) const;
    unsigned Style() const { return m_style; }
    // How often the control was created; a style change creates it again.
    int Generation() const { return m_generation; }

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    void SetMin(int v) { setMinimum(v); }
    void SetMax(int v) { setMaximum(v); }
    int Position() const { return value(); }
    void SetPosition(int v) { setValue(v); }
    int SelStart() const { return m_selStart; }
    int SelEnd() const { return m_selEnd; }
    void SetSelStart(int v) { m_selStart = v; update(); }
    void SetSelEnd(int v) { m_selEnd = v; update(); }

protected:
    void RecreateWnd();
    void paintEvent(QPaintEvent* e) override;
    // The groove's rectangle of the standard drawing, for what is painted over it.
    QRect GrooveRect() const;
    QRect HandleRect() const;

private:
    bool m_enableRange = false;
    unsigned m_style = 0;
    int m_generation = 0;
    int m_selStart = 0, m_selEnd = 0;
};
