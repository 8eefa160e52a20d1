#pragma once
// The AdvProgr progress bars: the status-bar bar (TAdvProgress) and the dialog's level bar
// (TAdvProgressBar). Both keep Position within Min..Max, a value outside
// becomes the nearer end.
#include "platform/widgets/Colors.h"
#include "platform/widgets/Control.h"
#include <QWidget>

class TProgressBase : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TProgressBase(QWidget* parent, const QString& name);
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Position() const { return m_position; }
    void SetMin(int v);
    void SetMax(int v);
    void SetPosition(int v);

protected:
    double fraction() const;

private:
    int m_min = 0, m_max = 100, m_position = 0;
};

// Status-bar bar: background Color and BarColor.
class TAdvProgress : public TProgressBase {
    Q_OBJECT
public:
    explicit TAdvProgress(QWidget* parent = nullptr, const QString& name = QString());
    TColor Color() const { return m_color; }
    void SetColor(TColor c) { m_color = c; update(); }
    TColor BarColor() const { return m_barColor; }
    void SetBarColor(TColor c) { m_barColor = c; update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TColor m_color = clBtnFace, m_barColor = clHighlight;
};

// Level bar: colour of each level (0-3) with levels 1 and 2 starting at the given
// percentages; the level-2 background; a border.
class TAdvProgressBar : public TProgressBase {
    Q_OBJECT
public:
    explicit TAdvProgressBar(QWidget* parent = nullptr, const QString& name = QString());
    TColor LevelColor(int level) const { return level >= 0 && level < 4 ? m_levels[level] : clNone; }
    void SetLevelColor(int level, TColor c);
    int Level1Perc() const { return m_perc1; }
    int Level2Perc() const { return m_perc2; }
    void SetLevelPercs(int level1, int level2) { m_perc1 = level1; m_perc2 = level2; update(); }
    TColor Level2BackColor() const { return m_back2; }
    void SetLevel2BackColor(TColor c) { m_back2 = c; update(); }
    TColor Level0EndColor() const { return m_end0; }
    void SetLevel0EndColor(TColor c) { m_end0 = c; update(); }
    bool ShowBorder() const { return m_border; }
    void SetShowBorder(bool on) { m_border = on; update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TColor m_levels[4] = {clLime, clYellow, clRed, clRed};
    TColor m_back2 = clWhite, m_end0 = clLime;
    int m_perc1 = 70, m_perc2 = 90;
    bool m_border = true;
};
