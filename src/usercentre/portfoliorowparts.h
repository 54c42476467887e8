#pragma once
#include <QString>

class QHBoxLayout;
class QLabel;
class QObject;
class QWidget;
struct portfolioRecordItem;

// What the two kinds of portfolio row share: the bordered back panel, the name and date line
// above the content and the record's picture below it.
namespace PortfolioRowParts {

struct Header
{
    QWidget *widget_2 = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelDatetime = nullptr;
};

QWidget *makeBack(QWidget *parent);
Header makeHeader(QWidget *parent);
QLabel *makePictureLabel(QWidget *parent);

// Name, date and the record's picture under the row.
void fill(const Header &header, QLabel *picture, const portfolioRecordItem &record, QObject *receiver);
// Shows a picture address on a label as the border image of its style section; an empty
// address shows nothing.
void showPicture(QObject *receiver, const QString &address, QLabel *label, const QString &section);
// The sizes and fonts both rows scale alike, at the current factor.
void scale(const Header &header, QLabel *picture);

} // namespace PortfolioRowParts
