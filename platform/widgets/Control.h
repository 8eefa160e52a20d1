#pragma once
// The bases shared by the stand-ins: TComponent marks an object the window's name
// index knows, TControl adds the class library's Tag and placement helpers to a widget.
#include <QString>

class QObject;
class QWidget;

// A named component of a window (a control, a menu item, a timer, an image list).
class TComponent {
public:
    virtual ~TComponent() = default;
    virtual QObject* AsObject() const = 0;
    QString Name() const;
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

private:
    int m_tag = 0;
};

// A visible control: its own Visible and Enabled flags (not those inherited from
// the parent, as the class library reads them) and its place in the parent.
class TControl : public TComponent {
public:
    explicit TControl(QWidget* self) : m_self(self) {}
    QObject* AsObject() const override;
    QWidget* AsWidget() const { return m_self; }

    bool Visible() const;
    void SetVisible(bool on);
    bool Enabled() const;
    void SetEnabled(bool on);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int x);
    void SetTop(int y);
    void SetWidth(int w);
    void SetHeight(int h);
    void SetBounds(int x, int y, int w, int h);

private:
    QWidget* m_self;
};
