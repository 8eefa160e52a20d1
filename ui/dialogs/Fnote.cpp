/*
 * Shows a red disconnect warning in a borderless window, with a triangle painted in code instead
 * of loaded from an image. The constructor lays out the group box, picture, text and OK button.
 * Each show centres the window on its owner, and OK closes it.
 */
#include "ui/dialogs/Fnote.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Containers.h"
#include "platform/widgets/Labels.h"
#include "ui/dialogs/Placement.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {
// A yellow warning triangle with an exclamation mark, 33 x 33.
QPixmap WarningPicture()
{
    QPixmap pix(33, 33);
    // A new pixmap has undefined contents, so it is cleared first; the corners around the triangle
    // stay see-through.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(16.5, 2);
    triangle.lineTo(31, 30);
    triangle.lineTo(2, 30);
    triangle.closeSubpath();
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(255, 204, 0));
    p.drawPath(triangle);
    // Without a pen the mark gets no outline and keeps its exact size. The bar spans x 15 to 18
    // and the dot 14.8 to 18.2, both centred on 16.5 under the triangle's tip.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(15, 11, 3, 11));
    p.drawEllipse(QRectF(14.8, 24, 3.4, 3.4));
    return pix;
}
}

TFNote::TFNote(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FNote");
    setFixedSize(419, 179);
    QFont font("MS Sans Serif");
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    setPalette(pal);

    box = new TGroupBox(this, "GroupBox1");
    box->SetCaption("warning");
    box->SetFontColor(clRed);
    box->setGeometry(0, 0, 419, 179);
    picture = new QLabel(box);
    picture->setObjectName("Image1");
    picture->setGeometry(12, 24, 33, 33);
    picture->setPixmap(WarningPicture());
    Label1 = new TLabel(box, "Label1");
    Label1->SetFontColor(clRed);
    Label1->setGeometry(56, 20, 352, 110);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->SetCaption("The  System disconnnected with Halvor Device,\r\ncase of :\r\n"
                       "     1:shutdown device  manualy or without power supply\r\n"
                       "     2:restart the device\r\n"
                       "     3: save scence manualy       \r\n"
                       "  you should  reconnect it or restart the system !");
    Button1 = new TButton(box, "Button1");
    Button1->SetCaption("OK");
    Button1->setGeometry(170, 140, 80, 26);
    Button1->OnClick = [this](QObject*) { Button1Click(); };
}

void TFNote::Button1Click()
{
    setResult(1);
    close();
}

void TFNote::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Done on each show, as the owner may have moved since the last one. The fixed size makes
    // width and height valid here.
    CentreOnOwner(this);
}
