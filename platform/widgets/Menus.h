#pragma once
// The class library's main menu and menu items.
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QList>
#include <QMenuBar>
#include <QObject>

class QAction;
class QMenu;

// Menu item: Caption, Checked (a mark only: a click does not toggle it), Enabled,
// Visible; a click by the user (or Click) raises OnClick. Items added to it form its submenu.
class TMenuItem : public QObject, public TComponent {
    Q_OBJECT
public:
    explicit TMenuItem(QObject* owner = nullptr, const QString& name = QString(), const QString& caption = QString());
    ~TMenuItem() override;
    QObject* AsObject() const override { return const_cast<TMenuItem*>(this); }
    QString Caption() const;
    void SetCaption(const QString& t);
    bool Checked() const { return m_checked; }
    void SetChecked(bool on);
    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const;
    void SetVisible(bool on);
    void Add(TMenuItem* child);
    int Count() const { return m_children.size(); }
    TMenuItem* Items(int index) const { return index >= 0 && index < m_children.size() ? m_children[index] : nullptr; }
    void Click();
    QAction* Action() const { return m_action; }

    TNotifyEvent OnClick;

private:
    QAction* m_action;
    QMenu* m_menu = nullptr;
    QList<TMenuItem*> m_children;
    bool m_checked = false;
};

// Main menu: the bar that holds the top-level items.
class TMainMenu : public QMenuBar, public TControl {
    Q_OBJECT
public:
    explicit TMainMenu(QWidget* parent = nullptr, const QString& name = QString());
    void Add(TMenuItem* item);
    int Count() const { return m_items.size(); }
    TMenuItem* Items(int index) const { return index >= 0 && index < m_items.size() ? m_items[index] : nullptr; }

private:
    QList<TMenuItem*> m_items;
};
