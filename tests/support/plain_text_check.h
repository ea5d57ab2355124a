// What view tests check of a name (or a file's name or text) that reads like markup:
// every text item of the window that shows it shows it as typed, never as styled or rich
// text (which draws what the tags say and fetches the images they name).
#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QVariantMap>

namespace kestova::testing {

namespace plain_text_detail {

// Text.TextFormat and TextEdit.TextFormat share these values.
enum Format { Plain = 0, Rich = 1, Auto = 2, Markdown = 3, Styled = 4 };

inline QString formatName(int format)
{
    switch (format) {
    case Plain:
        return QStringLiteral("PlainText");
    case Rich:
        return QStringLiteral("RichText");
    case Auto:
        return QStringLiteral("AutoText");
    case Markdown:
        return QStringLiteral("MarkdownText");
    case Styled:
        return QStringLiteral("StyledText");
    }
    return QString::number(format);
}

// Roughly what the item draws: its text as is when it lays it out as plain text,
// else the text its markup leaves (tags gone, entities decoded, an image one
// placeholder character).
inline QString drawnText(const QString &text, int format)
{
    const bool markup = format == Rich || format == Styled || format == Markdown
        || (format == Auto && Qt::mightBeRichText(text));
    if (!markup)
        return text;
    QTextDocument document;
    if (format == Markdown)
        document.setMarkdown(text);
    else
        document.setHtml(text);
    return document.toPlainText();
}

inline void collect(QQuickItem *item, const QString &name, const QString &marker,
                    QStringList &showing, QStringList &faults)
{
    if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")
        || item->inherits("QQuickTextInput")) {
        const QString text = item->property("text").toString();
        // A TextInput has no format: it only ever shows plain text.
        const int format = item->property("textFormat").toInt();
        const QString drawn = drawnText(text, format);
        if (text.contains(marker) || drawn.contains(marker)) {
            const QString what = QStringLiteral("%1 \"%2\" (%3) draws \"%4\"")
                                     .arg(QString::fromLatin1(item->metaObject()->className()),
                                          item->objectName(), formatName(format), drawn);
            showing.append(what);
            // Markup in a plain text is what was typed; rich text must say it escaped.
            if (!drawn.contains(name) || (format != Plain && text.contains(name)))
                faults.append(what);
        }
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, name, marker, showing, faults);
}

} // namespace plain_text_detail

// Every text item (Text, TextEdit, TextInput) in the window of `item`, popups included,
// whose text has `marker` in it, a part of `name` that survives markup: as "showing",
// each one described; as "faults", those that do not draw `name` as typed, or read it as
// markup (a format other than plain text while the text holds the name itself).
inline QVariantMap plainTextCheck(QQuickItem *item, const QString &name, const QString &marker)
{
    QStringList showing;
    QStringList faults;
    if (item && item->window())
        plain_text_detail::collect(item->window()->contentItem(), name, marker, showing, faults);
    return {{QStringLiteral("showing"), showing}, {QStringLiteral("faults"), faults}};
}

} // namespace kestova::testing
