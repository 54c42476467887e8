#pragma once
#include <QPair>
#include <QString>
#include <QVector>

class QWidget;

struct StyleSheetSection
{
    QString name;
    // Key and value; a declaration that could not be read is kept whole as the key, with a
    // null value, and written back as it stood.
    QVector<QPair<QString, QString>> fields;
};

// Sets one field of one section of a widget's style sheet, leaving every other section and
// field as it was.
class StyleSheetUtil
{
public:
    StyleSheetUtil() = default;

    // False when the widget is null or its sheet cannot be read; the sheet is then unchanged.
    bool changeStyle(QWidget *widget, const QString &section, const QString &key,
                     const QString &value);
    // Applies every "key: value" pair of a short declaration list through the form above.
    bool changeStyle(QWidget *widget, const QString &section, const QString &style);

    // The sheet with the field set; ok (when given) is false, and the old text is returned
    // unchanged, when the old text is neither a list of sections nor of declarations, or the
    // key is no property name.
    QString modifyStyleSheet(const QString &oldText, const QString &section, const QString &key,
                             const QString &value, bool *ok = nullptr);
    QString createStyleSheet(const QString &section, const QString &key, const QString &value);
    bool parseStyleSheet(const QString &text, QVector<StyleSheetSection> &sections);
    void setField(QVector<StyleSheetSection> &sections, const QString &section,
                  const QString &key, const QString &value);
    void addSection(QVector<StyleSheetSection> &sections, const QString &section,
                    const QString &key, const QString &value);
    QVector<StyleSheetSection>::iterator findSection(QVector<StyleSheetSection> &sections,
                                                     const QString &name);
    QVector<QPair<QString, QString>>::iterator findField(StyleSheetSection &section,
                                                         const QString &key);
    QString toStyleSheet(const QVector<StyleSheetSection> &sections);
    QString sectionToString(const StyleSheetSection &section);

private:
    // False for an empty declaration and for one that is no "name: value" (kept whole).
    bool parseField(const QString &declaration, StyleSheetSection &current);

    // 0 expecting a section name, 1 inside a section; reset by every parse.
    int m_state = 0;
};

class ImageUtil
{
public:
    static bool setBackgroundImage(QWidget *widget, const QString &styleSheetSectionName,
                                   const QString &imageFilePath, bool background);
};
