/*
 * Each menu item wraps one QAction, and menus are built by adding those actions to a submenu or to
 * the bar. A user's choice arrives as the action's triggered signal and ends in Click(), which
 * raises OnClick.
 */
#include "platform/widgets/Menus.h"
#include <QAction>
#include <QMenu>

TMenuItem::TMenuItem(QObject* owner, const QString& name, const QString& caption)
    : QObject(owner), m_action(new QAction(caption, this))
{
    setObjectName(name);
    connect(m_action, &QAction::triggered, this, [this] {
        // The mark is the program's to set; the click itself leaves it as it was.
        if (m_action->isCheckable())
            m_action->setChecked(m_checked);
        Click();
    });
}

// The submenu is created without a parent, so the item has to delete it; for an item without
// children this is a null pointer.
TMenuItem::~TMenuItem() { delete m_menu; }

QString TMenuItem::Caption() const { return m_action->text(); }
void TMenuItem::SetCaption(const QString& t) { m_action->setText(t); }

void TMenuItem::SetChecked(bool on)
{
    m_checked = on;
    m_action->setCheckable(true);
    m_action->setChecked(on);
}

bool TMenuItem::Enabled() const { return m_action->isEnabled(); }
void TMenuItem::SetEnabled(bool on) { m_action->setEnabled(on); }
bool TMenuItem::Visible() const { return m_action->isVisible(); }
void TMenuItem::SetVisible(bool on) { m_action->setVisible(on); }

void TMenuItem::Add(TMenuItem* child)
{
    if (!child)
        return;
    // The submenu appears with the first child; until then the item is a plain command.
    if (!m_menu) {
        m_menu = new QMenu();
        m_action->setMenu(m_menu);
    }
    // Only an item without an owner is adopted; one created with an owner keeps it.
    if (!child->parent())
        child->setParent(this);
    m_menu->addAction(child->Action());
    m_children << child;
}

void TMenuItem::Click() { Fire(OnClick, this); }

TMainMenu::TMainMenu(QWidget* parent, const QString& name) : QMenuBar(parent), TControl(this)
{
    setObjectName(name);
}

void TMainMenu::Add(TMenuItem* item)
{
    if (!item)
        return;
    if (!item->parent())
        item->setParent(this);
    addAction(item->Action());
    m_items << item;
}
