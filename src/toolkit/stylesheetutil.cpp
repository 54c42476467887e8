#include "stylesheetutil.h"

#include "stringutility.h"
#include "toolkitlog.h"

#include <QDebug>
#include <QRegularExpression>
#include <QWidget>

namespace {
QStringList splitAt(const QString &text, QChar separator, bool mindBrackets)
{
    QStringList parts;
    QString current;
    int depth = 0;
    QChar quote;
    bool escaped = false;
    // The next ")" and line break from the current position, found once for the whole text.
    int nextClose = -1;
    int nextBreak = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (escaped)
                escaped = false;
            else if (c == QLatin1Char('\\'))
                escaped = true;
            else if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (mindBrackets && c == QLatin1Char('(')) {
            ++depth;
        } else if (mindBrackets && c == QLatin1Char(')') && depth > 0) {
            --depth;
        } else if (c == separator) {
            // Inside brackets only while they close on the same line: an unclosed "(" would
            // otherwise swallow every declaration after it, and the next change of one of
            // them would add a copy each time.
            if (nextClose != text.size() && nextClose < i) {
                nextClose = text.indexOf(QLatin1Char(')'), i);
                if (nextClose < 0)
                    nextClose = text.size();
            }
            if (nextBreak != text.size() && nextBreak < i) {
                nextBreak = text.indexOf(QLatin1Char('\n'), i);
                if (nextBreak < 0)
                    nextBreak = text.size();
            }
            if (depth == 0 || nextClose >= nextBreak) {
                depth = 0;
                parts << current;
                current.clear();
                continue;
            }
        }
        current += c;
    }
    parts << current;
    return parts;
}

// Splits at the separator where it stands outside brackets and quotes, so a value such as
// url("a;b.png") stays whole.
QStringList splitOutside(const QString &text, QChar separator)
{
    return splitAt(text, separator, true);
}

// Where a declaration's key ends: its first colon outside quoted text, or -1.
int keyEnd(const QString &declaration)
{
    const QStringList parts = splitAt(declaration, QLatin1Char(':'), false);
    return parts.size() > 1 ? parts.first().size() : -1;
}

// A property name as style sheets write them ("border-image", "qproperty-icon"). Anything else
// before a colon (a quote or bracket running on into the value) is no field to change.
bool isPropertyName(const QString &key)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return name.match(key).hasMatch();
}

}

QString StyleSheetUtil::urlArgument(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:~+-]*$"));
    if (plain.match(path).hasMatch())
        return path;
    QString escaped = path;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool ImageUtil::setBackgroundImage(QWidget *widget, const QString &styleSheetSectionName,
                                   const QString &imageFilePath, bool background)
{
    qCInfo(lcToolkit, "styleSheetSectionName:%s, imageFilePath:%s", qUtf8Printable(styleSheetSectionName),
           qUtf8Printable(imageFilePath));
    if (!widget) {
        qCCritical(lcToolkit, "label is null");
        return false;
    }
    qCDebug(lcToolkit) << "setBackgroundImage label:" << widget->width() << widget->height();
    if (styleSheetSectionName.isEmpty()) {
        qCCritical(lcToolkit, "styleSheetSectionName is empty");
        return false;
    }
    const QString style = background ? QStringLiteral("background-image: url(%1);")
                                     : QStringLiteral("border-image: url(%1);");
    StyleSheetUtil util;
    return util.changeStyle(widget, styleSheetSectionName,
                            style.arg(StyleSheetUtil::urlArgument(imageFilePath)));
}

bool StyleSheetUtil::changeStyle(QWidget *widget, const QString &section, const QString &style)
{
    bool ok = true;
    for (const QString &part : splitOutside(style.trimmed(), QLatin1Char(';'))) {
        if (part.trimmed().isEmpty())
            continue;
        QString key;
        QString value;
        if (!StringUtility::splitPair(part, QStringLiteral(":"), key, value)) {
            qCCritical(lcToolkit, "wrong style:%s", qUtf8Printable(part));
            continue;
        }
        ok = changeStyle(widget, section, key, value) && ok;
    }
    return ok;
}

bool StyleSheetUtil::changeStyle(QWidget *widget, const QString &section, const QString &key,
                                 const QString &value)
{
    if (!widget) {
        qCCritical(lcToolkit, "empty widget");
        return false;
    }
    const QString oldText = widget->styleSheet().trimmed();
    qCInfo(lcToolkit, "oldStyleSheet:%s", qUtf8Printable(oldText));
    bool ok = true;
    const QString newText = modifyStyleSheet(oldText, section, key, value, &ok);
    if (!ok)
        return false;
    qCInfo(lcToolkit, "newStyleSheet:%s", qUtf8Printable(newText));
    widget->setStyleSheet(newText);
    return true;
}

QString StyleSheetUtil::modifyStyleSheet(const QString &oldText, const QString &section,
                                         const QString &key, const QString &value, bool *ok)
{
    if (ok)
        *ok = true;
    if (!isPropertyName(key)) {
        qCCritical(lcToolkit, "wrong style:%s", qUtf8Printable(key));
        if (ok)
            *ok = false;
        return oldText;
    }
    if (oldText.trimmed().isEmpty())
        return createStyleSheet(section, key, value);
    QVector<StyleSheetSection> sections;
    if (!parseStyleSheet(oldText, sections)) {
        // Rewriting a sheet we cannot read would drop what we did not understand.
        qCCritical(lcToolkit, "style sheet left unchanged, cannot read it:%s", qUtf8Printable(oldText));
        if (ok)
            *ok = false;
        return oldText;
    }
    setField(sections, section, key, value);
    return toStyleSheet(sections);
}

QString StyleSheetUtil::createStyleSheet(const QString &section, const QString &key,
                                         const QString &value)
{
    QVector<StyleSheetSection> sections;
    addSection(sections, section, key, value);
    return toStyleSheet(sections);
}

bool StyleSheetUtil::parseStyleSheet(const QString &text, QVector<StyleSheetSection> &sections)
{
    m_state = 0;
    StyleSheetSection current;
    QString pending;
    QChar quote;
    bool escaped = false;
    bool sawBrace = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (escaped)
                escaped = false;
            else if (c == QLatin1Char('\\'))
                escaped = true;
            else if (c == quote)
                quote = QChar();
            pending += c;
            continue;
        }
        if (c == QLatin1Char('/') && text.midRef(i + 1, 1) == QLatin1String("*")) {
            // A comment, outside quoted strings only: a file name may hold "/*".
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return false;
            i = end + 1;
            // Dropping the comment must not join a "/" before it and a "*" after it into a new
            // comment opener, or the sheet written back would read differently.
            if (pending.endsWith(QLatin1Char('/')) && text.midRef(i + 1, 1) == QLatin1String("*"))
                pending += QLatin1Char(' ');
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            pending += c;
        } else if (c == QLatin1Char('{')) {
            sawBrace = true;
            if (m_state != 0 || pending.trimmed().isEmpty())
                return false;
            current = StyleSheetSection();
            current.name = pending.trimmed();
            pending.clear();
            m_state = 1;
        } else if (c == QLatin1Char('}')) {
            if (m_state != 1)
                return false;
            for (const QString &declaration : splitOutside(pending, QLatin1Char(';')))
                parseField(declaration, current);
            sections.append(current);
            pending.clear();
            m_state = 0;
        } else if (m_state == 0 && c == QLatin1Char(';') && pending.trimmed().isEmpty()) {
            // The ";" of a closing "};" or "} ;".
        } else {
            pending += c;
        }
    }
    if (!quote.isNull())
        return false;
    if (!sawBrace && !pending.trimmed().isEmpty()) {
        // Declarations without a section, the usual form of a widget's own sheet: Qt reads
        // them as "* { ... }", and so are they kept.
        StyleSheetSection own;
        own.name = QStringLiteral("*");
        bool declared = false;
        for (const QString &declaration : splitOutside(pending, QLatin1Char(';')))
            declared = parseField(declaration, own) || declared;
        if (!declared)
            return false;
        sections.append(own);
        return true;
    }
    // Anything left over is an unclosed section.
    return m_state == 0 && pending.trimmed().isEmpty();
}

bool StyleSheetUtil::parseField(const QString &declaration, StyleSheetSection &current)
{
    const QString line = declaration.trimmed();
    if (line.isEmpty())
        return false;
    // A colon inside quoted text is no separator: the quote would otherwise run from the key
    // into the value, and a new value would leave it open.
    const int at = keyEnd(line);
    if (at < 0 || !isPropertyName(line.left(at).trimmed())) {
        // Kept as it stands: rewriting the sheet must not drop what we cannot read.
        qCCritical(lcToolkit, "wrong style:%s", qUtf8Printable(line));
        current.fields.append(qMakePair(line, QString()));
        return false;
    }
    QString value = line.mid(at + 1).trimmed();
    if (value.isNull())
        value = QLatin1String("");
    current.fields.append(qMakePair(line.left(at).trimmed(), value));
    return true;
}

void StyleSheetUtil::setField(QVector<StyleSheetSection> &sections, const QString &section,
                              const QString &key, const QString &value)
{
    auto found = findSection(sections, section);
    if (found == sections.end()) {
        addSection(sections, section, key, value);
        return;
    }
    auto field = findField(*found, key);
    if (field == found->fields.end())
        found->fields.append(qMakePair(key, value));
    else
        field->second = value;
}

void StyleSheetUtil::addSection(QVector<StyleSheetSection> &sections, const QString &section,
                                const QString &key, const QString &value)
{
    StyleSheetSection added;
    added.name = section;
    added.fields.append(qMakePair(key, value));
    sections.append(added);
}

QVector<StyleSheetSection>::iterator
StyleSheetUtil::findSection(QVector<StyleSheetSection> &sections, const QString &name)
{
    // Object and class names are case-sensitive in Qt: QLabel#pic is not QLabel#Pic.
    return std::find_if(sections.begin(), sections.end(),
                        [&name](const StyleSheetSection &s) { return s.name == name; });
}

QVector<QPair<QString, QString>>::iterator StyleSheetUtil::findField(StyleSheetSection &section,
                                                                    const QString &key)
{
    // Declarations kept whole (a null value) are no fields.
    const QString wanted = key.toLower();
    return std::find_if(section.fields.begin(), section.fields.end(),
                        [&wanted](const QPair<QString, QString> &field) {
                            return !field.second.isNull() && field.first.toLower() == wanted;
                        });
}

QString StyleSheetUtil::toStyleSheet(const QVector<StyleSheetSection> &sections)
{
    QString text;
    for (const StyleSheetSection &section : sections)
        text += sectionToString(section);
    return text;
}

QString StyleSheetUtil::sectionToString(const StyleSheetSection &section)
{
    QString text = QStringLiteral("%1\n{\n").arg(section.name);
    for (const auto &field : section.fields) {
        if (field.second.isNull())
            text += field.first + QStringLiteral(";\n");
        else
            text += QStringLiteral("%1:%2;\n").arg(field.first, field.second);
    }
    text += QStringLiteral("}\n");
    return text;
}
