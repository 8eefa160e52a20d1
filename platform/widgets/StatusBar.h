#pragma once
// The class library's status bar: panels side by side, or one simple text. Other
// controls may be laid over it as its children (PanelLeft gives their place).
#include "platform/widgets/Containers.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Labels.h"
#include <QList>
#include <QWidget>
#include <functional>

class TStatusBar;

class TStatusPanel {
public:
    QString Text() const { return m_text; }
    void SetText(const QString& t);
    int Width() const { return m_width; }
    void SetWidth(int w);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment a);
    TBevel Bevel() const { return m_bevel; }
    void SetBevel(TBevel b);

private:
    friend class TStatusBar;
    explicit TStatusPanel(TStatusBar* owner, int width) : m_owner(owner), m_width(width) {}
    TStatusBar* m_owner;
    QString m_text;
    int m_width;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TBevel m_bevel = TBevel::bvLowered;
};

class TStatusBar : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr, const QString& name = QString());
    ~TStatusBar() override;
    TStatusPanel* AddPanel(int width);
    int PanelCount() const { return m_panels.size(); }
    // Outside the panels: null.
    TStatusPanel* Panels(int index) const;
    // Sum of the widths of the panels before index.
    int PanelLeft(int index) const;
    bool SimplePanel() const { return m_simple; }
    void SetSimplePanel(bool on) { m_simple = on; update(); }
    QString SimpleText() const { return m_simpleText; }
    void SetSimpleText(const QString& t) { m_simpleText = t; update(); }

    // Raised after the bar's size has changed (the layout has placed it, or it was resized).
    std::function<void()> OnResize;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QList<TStatusPanel*> m_panels;
    bool m_simple = false;
    QString m_simpleText;
};
