#pragma once
// Lists: the class library's list box, check list box and combo box.
#include "platform/widgets/Colors.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QComboBox>
#include <QListWidget>

// List box. ItemIndex set from code raises nothing; a click on an item by the user
// (or UserClickItem) selects it and raises OnClick.
class TListBox : public QListWidget, public TControl {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr, const QString& name = QString());
    QStringList Items() const;
    void SetItems(const QStringList& items);
    virtual void Add(const QString& item);
    void Clear();
    int Count() const { return count(); }
    QString Item(int index) const;
    int ItemIndex() const { return currentRow(); }
    // -1 or an index outside the items selects nothing.
    void SetItemIndex(int index);
    int TopIndex() const;
    void SetTopIndex(int index);
    int Columns() const { return m_columns; }
    void SetColumns(int n);
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor c);
    void UserClickItem(int index);

    TNotifyEvent OnClick;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool m_fromCode = false;

private:
    void applyPalette();
    void applyColumns();
    TColor m_color = clWindow, m_fontColor = clWindowText;
    int m_columns = 0;
};

// Check list box: a list box whose items carry Checked marks. Checks set from code
// raise nothing; a check toggled by the user raises OnClick.
class TCheckListBox : public TListBox {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* parent = nullptr, const QString& name = QString());
    void Add(const QString& item) override;
    // Outside the items: false, and setting changes nothing.
    bool Checked(int index) const;
    void SetChecked(int index, bool on);
    void UserToggle(int index);
};

// Combo box (pick from the list). ItemIndex set from code raises nothing; a pick
// by the user raises OnSelect. Typed characters go to OnKeyPress, which may drop them.
class TComboBox : public QComboBox, public TControl {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr, const QString& name = QString());
    QStringList Items() const;
    void SetItems(const QStringList& items);
    int ItemIndex() const { return currentIndex(); }
    // An index outside the items selects nothing (-1).
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    void UserSelect(int index);

    TNotifyEvent OnSelect;
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
