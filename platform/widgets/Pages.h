#pragma once
// Paged containers: the class library's page control with its tab sheets, and the
// tabless notebook.
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QStackedWidget>
#include <QWidget>

class QTabBar;
class TPageControl;

// One page of a page control; its tab can be hidden while the page stays usable.
class TTabSheet : public QWidget, public TControl {
    Q_OBJECT
public:
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    bool TabVisible() const { return m_tabVisible; }
    void SetTabVisible(bool on);
    int PageIndex() const;
    TPageControl* PageControl() const { return m_owner; }

private:
    friend class TPageControl;
    TTabSheet(TPageControl* owner, const QString& name, const QString& caption);
    TPageControl* m_owner;
    QString m_caption;
    bool m_tabVisible = true;
};

// Page control: pages by index. Setting the active page from code raises nothing;
// a page chosen by the user (a tab click, UserSelectPage) raises OnChange after the
// change. TabHeight/TabWidth of 1 make the tabs a pixel (never seen).
class TPageControl : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr, const QString& name = QString());
    // Adds a page at the end; the first page added becomes the active one.
    TTabSheet* AddPage(const QString& name, const QString& caption);
    int PageCount() const;
    TTabSheet* Pages(int index) const;
    int ActivePageIndex() const { return m_active; }
    // An index outside the pages changes nothing.
    void SetActivePageIndex(int index);
    TTabSheet* ActivePage() const { return Pages(m_active); }
    void SetActivePage(TTabSheet* page);
    int TabHeight() const { return m_tabHeight; }
    int TabWidth() const { return m_tabWidth; }
    void SetTabHeight(int h);
    void SetTabWidth(int w);
    // The user picks a page (as clicking its tab); hidden tabs cannot be picked.
    void UserSelectPage(int index);
    QTabBar* TabBar() const { return m_tabs; }

    TNotifyEvent OnChange;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class TTabSheet;
    void showPage(int index);
    void tabVisibilityChanged(TTabSheet* page);
    void captionChanged(TTabSheet* page);
    void applyTabSize();
    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    int m_active = -1;
    int m_tabHeight = 0, m_tabWidth = 0;
    bool m_fromCode = false;
};

// A page of a notebook.
class TNotebookPage : public QWidget, public TControl {
    Q_OBJECT
public:
    QString Caption() const { return m_caption; }

private:
    friend class TNotebook;
    TNotebookPage(QWidget* parent, const QString& caption);
    QString m_caption;
};

// Notebook: pages without tabs, one shown at a time by PageIndex; raises nothing.
class TNotebook : public QStackedWidget, public TControl {
    Q_OBJECT
public:
    explicit TNotebook(QWidget* parent = nullptr, const QString& name = QString());
    TNotebookPage* AddPage(const QString& caption);
    int PageCount() const { return count(); }
    TNotebookPage* Page(int index) const;
    int PageIndex() const { return currentIndex(); }
    // An index outside the pages changes nothing.
    void SetPageIndex(int index);
};
