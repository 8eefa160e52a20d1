#pragma once
// The editions the editor is built for: one compiled table of rows (company, web
// address, product title, logo, model, telephone), one row selected for this build.
// LCopyRight reads one row into texts and shows the row's logo.
#include <QPixmap>
#include <QString>

class TImageList;
class TImage;

namespace Edition {

constexpr int kRowCount = 10;
// This build's row.
constexpr int kBuildRow = 8;
// The version text that follows the product title.
extern const char kVersionText[];   // " (v5.2.2)"
// Side of the logos of the image lists.
constexpr int kLogoSize = 76;

struct Row {
    const char* company;
    const char* webAddress;   // with its scheme: the link label opens only http(s)
    const char* productTitle;
    const char* logoName;
    const char* model;
    const char* telephone;
};

// The row of the table (row 0 outside 0-9).
const Row& At(int row);
// The model text of this build's row: the application title and the caption of the
// console side of the memories page.
QString BuildModel();
// The application title (this build's model text), for the captions of messages.
inline QString ApplicationTitle() { return BuildModel(); }
// The logo of a row, kLogoSize square.
QPixmap DrawLogo(int row);
// Fills an image list with the logos of every row, in row order.
void FillLogoList(TImageList& list);

}

class LCopyRight {
public:
    // A row of 10 or above is outside the table and selects row 0.
    explicit LCopyRight(unsigned int row);
    ~LCopyRight() = default;

    unsigned int Row() const { return m_row; }
    // Fills the texts from the row and shows the row's logo of the list in the picture.
    void Load(TImageList* images, TImage* picture);

    QString Company() const { return m_company; }
    QString WebAddress() const { return m_webAddress; }
    QString ProductTitle() const { return m_productTitle; }
    QString Version() const { return m_version; }
    QString Telephone() const { return m_telephone; }
    void SetCompany(const QString& t) { m_company = t; }
    void SetWebAddress(const QString& t) { m_webAddress = t; }
    void SetProductTitle(const QString& t) { m_productTitle = t; }
    void SetVersion(const QString& t) { m_version = t; }
    void SetTelephone(const QString& t) { m_telephone = t; }

private:
    unsigned int m_row;
    QString m_company, m_webAddress, m_productTitle, m_version, m_telephone;
};
