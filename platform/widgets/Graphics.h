#pragma once
// Graphic controls: the class library's shape, paint box and picture.
#include "platform/widgets/Colors.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Events.h"
#include <QPixmap>
#include <QWidget>
#include <functional>

class QPainter;

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// Shape: a form filled with the brush colour and outlined with the pen colour.
class TShape : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr, const QString& name = QString());
    TShapeType Shape() const { return m_shape; }
    void SetShape(TShapeType s);
    TColor BrushColor() const { return m_brush; }
    void SetBrushColor(TColor c);
    TColor PenColor() const { return m_pen; }
    void SetPenColor(TColor c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TShapeType m_shape = TShapeType::stRectangle;
    TColor m_brush = clWhite, m_pen = clBlack;
};

// Paint box: OnPaint draws it with the painter it is given. Before every paint the
// painter (the canvas) takes the box's font, its font colour as the pen and its colour
// as the brush, as the class library sets up a paint box's canvas; a box with a colour
// other than clNone is filled with it first, so what OnPaint draws lies on that colour.
// Its mouse events are the class library's: a left press and release inside raises
// OnMouseDown, OnClick, OnMouseUp.
class TPaintBox : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr, const QString& name = QString());
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    TColor FontColor() const { return m_fontColor; }
    // Takes effect from the next paint on (a change repaints the box).
    void SetFontColor(TColor c);

    std::function<void(QObject* Sender, QPainter& Canvas)> OnPaint;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TColor m_color = clNone;
    TColor m_fontColor = clWindowText;
    bool m_pressed = false;
};

// Picture: shows a pixmap, stretched and/or centred.
class TImage : public QWidget, public TControl {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr, const QString& name = QString());
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap& p);
    void SetStretch(bool on);
    void SetCenter(bool on);

    // A left press and release inside.
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void UpdateOpaque();
    QPixmap m_picture;
    bool m_stretch = false, m_center = false;
    TClickTracker m_click;
};
