/*
 * Keeps a tab bar and a stack of sheets on the same page, with m_active as the page that counts,
 * and adds a notebook that is a stack without tabs. Tabs and sheets are appended together, so one
 * index serves both. Page turns go through showPage, which moves both widgets under m_fromCode so
 * that the bar's currentChanged is not taken for a user's pick. A user's pick goes through
 * UserSelectPage, which also raises OnChange.
 */
#include "platform/widgets/Pages.h"
#include <QEvent>
#include <QTabBar>
#include <QVBoxLayout>

TTabSheet::TTabSheet(TPageControl* owner, const QString& name, const QString& caption)
    : QWidget(nullptr), TControl(this), m_owner(owner), m_caption(caption)
{
    setObjectName(name);
}

void TTabSheet::SetCaption(const QString& text)
{
    m_caption = text;
    m_owner->captionChanged(this);
}

void TTabSheet::SetTabVisible(bool on)
{
    if (m_tabVisible == on)
        return;
    m_tabVisible = on;
    m_owner->tabVisibilityChanged(this);
}

int TTabSheet::PageIndex() const { return m_owner->m_stack->indexOf(const_cast<TTabSheet*>(this)); }

TPageControl::TPageControl(QWidget* parent, const QString& name)
    : QWidget(parent), TControl(this), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this))
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->installEventFilter(this);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (m_fromCode)
            return;
        UserSelectPage(index);
    });
}

bool TPageControl::eventFilter(QObject* watched, QEvent* e)
{
    // The wheel turns no page: with one-pixel tabs it would do so unseen.
    if (watched == m_tabs && e->type() == QEvent::Wheel)
        return true;
    return QWidget::eventFilter(watched, e);
}

TTabSheet* TPageControl::AddPage(const QString& name, const QString& caption)
{
    // The sheet starts without a parent widget; addWidget below hands it to the stack, which then
    // owns it.
    auto* page = new TTabSheet(this, name, caption);
    // QTabBar makes its first tab current by itself and emits currentChanged; without the flag
    // that would run UserSelectPage in the middle of adding the page.
    m_fromCode = true;
    m_stack->addWidget(page);
    m_tabs->addTab(caption);
    m_fromCode = false;
    if (m_active < 0)
        showPage(0);
    return page;
}

int TPageControl::PageCount() const { return m_stack->count(); }

TTabSheet* TPageControl::Pages(int index) const
{
    // The cast holds because AddPage is what fills m_stack, and it puts in nothing but tab sheets.
    return index >= 0 && index < m_stack->count() ? static_cast<TTabSheet*>(m_stack->widget(index)) : nullptr;
}

void TPageControl::showPage(int index)
{
    m_fromCode = true;
    m_active = index;
    m_stack->setCurrentIndex(index);
    m_tabs->setCurrentIndex(index);
    m_fromCode = false;
}

void TPageControl::SetActivePageIndex(int index)
{
    // TabVisible is not tested here, unlike in UserSelectPage, so code can show a sheet whose tab
    // is hidden.
    if (index < 0 || index >= PageCount() || index == m_active)
        return;
    showPage(index);
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // A sheet of another page control is ignored; its index would mean a different page here.
    if (page && page->m_owner == this)
        SetActivePageIndex(page->PageIndex());
}

void TPageControl::UserSelectPage(int index)
{
    TTabSheet* page = Pages(index);
    if (!page || !page->TabVisible() || index == m_active) {
        // The tab bar may have moved on its own; keep it on the page that shows.
        if (m_active >= 0)
            showPage(m_active);
        return;
    }
    showPage(index);
    // Raised after showPage, so a handler reading ActivePageIndex gets the new page.
    Fire(OnChange, this);
}

void TPageControl::tabVisibilityChanged(TTabSheet* page)
{
    const int index = page->PageIndex();
    // Hiding the current tab makes QTabBar move to another one and emit currentChanged. The flag
    // keeps that from counting as a user's pick, and showPage below sets the bar back.
    m_fromCode = true;
    m_tabs->setTabVisible(index, page->TabVisible());
    m_fromCode = false;
    // Hiding a tab never turns the page by itself.
    if (m_active >= 0)
        showPage(m_active);
}

void TPageControl::captionChanged(TTabSheet* page) { m_tabs->setTabText(page->PageIndex(), page->Caption()); }

void TPageControl::SetTabHeight(int h)
{
    // Zero or less means no forced size and gives the tabs back their natural height.
    m_tabHeight = h > 0 ? h : 0;
    applyTabSize();
}

void TPageControl::SetTabWidth(int w)
{
    m_tabWidth = w > 0 ? w : 0;
    applyTabSize();
}

void TPageControl::applyTabSize()
{
    QString sheet;
    if (m_tabHeight > 0)
        sheet += QStringLiteral("height: %1px; min-height: %1px; max-height: %1px; padding: 0px; margin: 0px; ").arg(m_tabHeight);
    if (m_tabWidth > 0)
        sheet += QStringLiteral("width: %1px; min-width: %1px; max-width: %1px; padding: 0px; margin: 0px; ").arg(m_tabWidth);
    // Both sizes go into one rule because each setStyleSheet call replaces the one before. With
    // height 20 and width 0 the rule holds the height part alone; with both 0 the sheet is
    // emptied.
    m_tabs->setStyleSheet(sheet.isEmpty() ? QString() : QStringLiteral("QTabBar::tab { %1}").arg(sheet));
    if (m_tabHeight > 0)
        m_tabs->setFixedHeight(m_tabHeight);
    else {
        // setFixedHeight pins the minimum and the maximum alike, so both have to be released.
        m_tabs->setMinimumHeight(0);
        m_tabs->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

TNotebookPage::TNotebookPage(QWidget* parent, const QString& caption)
    : QWidget(parent), TControl(this), m_caption(caption)
{
}

TNotebook::TNotebook(QWidget* parent, const QString& name) : QStackedWidget(parent), TControl(this)
{
    setObjectName(name);
}

TNotebookPage* TNotebook::AddPage(const QString& caption)
{
    auto* page = new TNotebookPage(this, caption);
    addWidget(page);
    return page;
}

TNotebookPage* TNotebook::Page(int index) const
{
    // The cast relies on pages being added through AddPage; a plain widget added through the
    // QStackedWidget base would break it.
    return index >= 0 && index < count() ? static_cast<TNotebookPage*>(widget(index)) : nullptr;
}

void TNotebook::SetPageIndex(int index)
{
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}
