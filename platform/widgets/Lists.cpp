/*
 * List, check list and combo controls over Qt's item widgets that report the user's actions and
 * stay quiet about changes made by code. A user action arrives through a Qt signal, or through a
 * User method that makes the change and then fires the event itself. In the check list itemChanged
 * comes for code changes as well, so those are wrapped in m_fromCode, which its handler tests.
 */
#include "platform/widgets/Lists.h"
#include <QKeyEvent>
#include <QScrollBar>

TListBox::TListBox(QWidget* parent, const QString& name) : QListWidget(parent), TControl(this)
{
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    applyPalette();
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { Fire(OnClick, this); });
}

QStringList TListBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void TListBox::SetItems(const QStringList& items)
{
    Clear();
    // Add is virtual, so a check list filled this way gets checkable items.
    for (const QString& s : items)
        Add(s);
}

void TListBox::Add(const QString& text)
{
    m_fromCode = true;
    addItem(text);
    m_fromCode = false;
}

void TListBox::Clear()
{
    m_fromCode = true;
    clear();
    m_fromCode = false;
}

QString TListBox::Item(int index) const
{
    return index >= 0 && index < count() ? item(index)->text() : QString();
}

void TListBox::SetItemIndex(int index)
{
    m_fromCode = true;
    if (index >= 0 && index < count())
        setCurrentRow(index);
    else {
        setCurrentRow(-1);
        clearSelection();
    }
    m_fromCode = false;
}

int TListBox::TopIndex() const
{
    // Probes just inside the top left corner; if no item lies there, as in an empty list, the
    // answer is 0.
    const QModelIndex top = indexAt(QPoint(2, 2));
    return top.isValid() ? top.row() : 0;
}

void TListBox::SetTopIndex(int index)
{
    if (index >= 0 && index < count())
        scrollToItem(item(index), QAbstractItemView::PositionAtTop);
}

void TListBox::SetColumns(int n)
{
    // One column or fewer is stored as 0, the plain unwrapped list.
    m_columns = n > 1 ? n : 0;
    applyColumns();
}

void TListBox::applyColumns()
{
    if (m_columns > 1) {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        // Cells share the viewport evenly: 300 pixels and 3 columns give cells 100 wide. qMax
        // keeps a cell at least one pixel wide.
        setGridSize(QSize(qMax(1, viewport()->width() / m_columns), fontMetrics().height() + 2));
    } else {
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setGridSize(QSize());
    }
}

void TListBox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    // The cell width comes from the viewport width, so it has to be worked out again after each
    // resize.
    if (m_columns > 1)
        applyColumns();
}

void TListBox::SetColor(TColor c)
{
    m_color = c;
    applyPalette();
}

void TListBox::SetFontColor(TColor c)
{
    m_fontColor = c;
    applyPalette();
}

void TListBox::applyPalette()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(m_color));
    pal.setColor(QPalette::Text, ToQColor(m_fontColor));
    setPalette(pal);
}

void TListBox::UserClickItem(int index)
{
    if (index < 0 || index >= count())
        return;
    SetItemIndex(index);
    Fire(OnClick, this);
}

TCheckListBox::TCheckListBox(QWidget* parent, const QString& name) : TListBox(parent, name)
{
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!m_fromCode)
            Fire(OnClick, this);
    });
}

void TCheckListBox::Add(const QString& text)
{
    m_fromCode = true;
    // Constructing the item with the list as parent inserts it at once, so the flag and check
    // changes below already emit itemChanged; m_fromCode must stay set until they are done.
    auto* it = new QListWidgetItem(text, this);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    m_fromCode = false;
}

bool TCheckListBox::Checked(int index) const
{
    return index >= 0 && index < count() && item(index)->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool on)
{
    if (index < 0 || index >= count())
        return;
    m_fromCode = true;
    item(index)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    m_fromCode = false;
}

void TCheckListBox::UserToggle(int index)
{
    if (index < 0 || index >= count())
        return;
    SetItemIndex(index);
    // SetChecked silences itemChanged, so the Fire below is what raises OnClick, once.
    SetChecked(index, !Checked(index));
    Fire(OnClick, this);
}

TComboBox::TComboBox(QWidget* parent, const QString& name) : QComboBox(parent), TControl(this)
{
    setObjectName(name);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Fire(OnSelect, this); });
}

QStringList TComboBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

void TComboBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
    // QComboBox selects the first item by itself when an empty box is filled; this puts it back to
    // no selection.
    setCurrentIndex(-1);
}

void TComboBox::SetItemIndex(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

void TComboBox::UserSelect(int index)
{
    if (index < 0 || index >= count())
        return;
    setCurrentIndex(index);
    Fire(OnSelect, this);
}

void TComboBox::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // A single character from 0x20 to 0xFF goes to the handler. The rest, such as Backspace
    // (0x08), arrows with no text or longer input, go straight to the combo box.
    if (!OnKeyPress || t.size() != 1 || t[0].unicode() >= 0x100 || t[0].unicode() < 0x20)
        return QComboBox::keyPressEvent(e);
    char key = char(t[0].unicode());
    OnKeyPress(this, key);
    // A handler drops the character by setting key to 0. Any other new value has no effect, since
    // the base class gets the original event.
    if (key == 0)
        e->accept();
    else
        QComboBox::keyPressEvent(e);
}
