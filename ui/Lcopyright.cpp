/*
 * Keeps the table of editions and gives out one row's texts and a logo painted in code. Callers
 * reach the table through At, which turns a bad row into row 0. FillLogoList puts the logos into
 * an image list at their row numbers, and LCopyRight::Load later picks its picture by that same
 * number, so the list has to be filled before Load for a logo to appear.
 */
#include "ui/Lcopyright.h"
#include "platform/widgets/Components.h"
#include "platform/widgets/Graphics.h"
#include <QPainter>
#include <QPainterPath>

namespace Edition {

const char kVersionText[] = " (v5.2.2)";

namespace {

// The editions. Names, addresses and numbers are the editor's own inventions: the web
// addresses lie under the reserved .example domain and the numbers in the 555-01xx range.
const Row kRows[kRowCount] = {
    {"Tessaly Software", "https://www.tessaly.example", "Saronel", "LOGO0", "Quenby", "+1 555 0100"},
    {"Vorlane Audio", "https://www.vorlane.example", "Vorlane Mix Editor", "LOGO1", "Vorlane V24", "+1 555 0101"},
    {"Quessel Sound", "https://www.quessel.example", "Quessel Console Editor", "LOGO2", "QS-24", "+1 555 0102"},
    {"Maribet Pro", "https://www.maribet.example", "Maribet Desk", "LOGO3", "MB 2400", "+1 555 0103"},
    {"Oskerin Sound", "https://www.oskerin.example", "Oskerin Remote", "LOGO4", "OSK-24D", "+1 555 0104"},
    {"Tulvane Audio", "https://www.tulvane.example", "Tulvane Editor", "LOGO5", "TV24", "+1 555 0105"},
    {"Dervonne Systems", "https://www.dervonne.example", "Dervonne Mixer Editor", "LOGO6", "DX-24", "+1 555 0106"},
    {"Pellaway Audio", "https://www.pellaway.example", "Pellaway Control", "LOGO7", "PW 24", "+1 555 0107"},
    {"Tessaly Software", "https://www.tessaly.example", "Saronel", "LOGO8", "Quenby", "+1 555 0108"},
    {"Iskvale Sound", "https://www.iskvale.example", "Iskvale Mixer", "LOGO9", "IV-24", "+1 555 0109"},
};

// One hue per row, so the logos tell the editions apart.
QColor RowColour(int row)
{
    // The ten rows lie 36 degrees apart and so go once round the colour circle without a repeat:
    // row 0 gets hue 200, row 8 gets 488 % 360 = 128.
    return QColor::fromHsv((row * 36 + 200) % 360, 170, 190);
}

}

const Row& At(int row)
{
    return kRows[row >= 0 && row < kRowCount ? row : 0];
}

QString BuildModel()
{
    return QString::fromLatin1(At(kBuildRow).model);
}

QPixmap DrawLogo(int row)
{
    const Row& r = At(row);
    QPixmap logo(kLogoSize, kLogoSize);
    // A new pixmap holds undefined pixels, so the corners outside the badge would show garbage
    // without this.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    // A round badge in the row's colour with three fader slots and the company's initial.
    p.setPen(Qt::NoPen);
    p.setBrush(RowColour(row));
    p.drawEllipse(QRectF(2, 2, kLogoSize - 4, kLogoSize - 4));
    p.setBrush(QColor(255, 255, 255, 210));
    // The slots start at x 24, 36 and 48; each 12-wide knob starts 4 to the left, so the knobs
    // span 20-32, 32-44 and 44-56.
    const int knobY[3] = {30, 44, 36};
    for (int i = 0; i < 3; ++i) {
        const qreal x = 24 + i * 12;
        p.drawRoundedRect(QRectF(x, 22, 4, 34), 2, 2);
        p.drawRoundedRect(QRectF(x - 4, knobY[i], 12, 6), 2, 2);
    }
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 56, kLogoSize, 16), Qt::AlignHCenter | Qt::AlignTop, QString(QChar::fromLatin1(r.company[0])));
    return logo;
}

void FillLogoList(TImageList& list)
{
    // Starting from an empty list keeps image index and row equal when the list is filled again.
    list.Clear();
    for (int row = 0; row < kRowCount; ++row)
        list.Add(DrawLogo(row));
}

}

LCopyRight::LCopyRight(unsigned int row) : m_row(row < unsigned(Edition::kRowCount) ? row : 0) {}

void LCopyRight::Load(TImageList* images, TImage* picture)
{
    const Edition::Row& r = Edition::At(int(m_row));
    SetCompany(QString::fromLatin1(r.company));
    SetWebAddress(QString::fromLatin1(r.webAddress));
    SetProductTitle(QString::fromLatin1(r.productTitle));
    SetTelephone(QString::fromLatin1(r.telephone));
    SetVersion(QString::fromLatin1(Edition::kVersionText));
    // The texts are set even without a list or picture; a null logo leaves the picture as it was.
    if (images && picture) {
        const QPixmap logo = images->Image(int(m_row));
        if (!logo.isNull())
            picture->SetPicture(logo);
    }
}
