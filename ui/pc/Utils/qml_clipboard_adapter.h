#pragma once

// The clipboard for QML scenes (`QmlClipboardAdapter { id: clipboard }`): puts text on the clipboard and reads it
// back, raw, reduced to a dial string for the dial pads, or cleaned as a phone number or a SIP/tel address.

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QRegExp>
#include <QString>

class QmlClipboardAdapter : public QObject
{
    Q_OBJECT

public:
    explicit QmlClipboardAdapter(QObject* parent = nullptr)
        : QObject(parent)
        , m_clipboard(QGuiApplication::clipboard())
    {
    }

    // Puts the text on the clipboard and on the selection (where the platform has one).
    Q_INVOKABLE void setText(const QString& text)
    {
        if (!m_clipboard)
            return;
        m_clipboard->setText(text, QClipboard::Clipboard);
        m_clipboard->setText(text, QClipboard::Selection);
    }

    Q_INVOKABLE QString getText() const { return m_clipboard ? m_clipboard->text(QClipboard::Clipboard) : QString(); }

    // The clipboard's text reduced to the characters a dial pad takes: digits and "+", with DTMF also "#", "*" and
    // "," (a pause). When pasting with DTMF, runs of words become pauses ("ext 12" -> ",12") and a leading pause
    // is dropped. A "+" survives only as the first character.
    Q_INVOKABLE QString getDialpadText(bool allowDtmf, bool formatForPasting) const
    {
        return dialpadText(getText(), allowDtmf, formatForPasting);
    }
    Q_INVOKABLE QString getDialpadText(bool allowDtmf) const { return getDialpadText(allowDtmf, false); }
    Q_INVOKABLE QString getDialpadText() const { return getDialpadText(true, false); }

    // The clipboard's text as a SIP or telephone address ("sip:", "sips:", "tel:" in lower case at the start),
    // cleaned of characters addresses cannot hold, or else as a phone number.
    Q_INVOKABLE QString getPhoneNumberOrTelUri() const { return phoneNumberOrTelUri(getText()); }

    // The rules behind the getters, on a given text.
    static QString dialpadText(QString text, bool allowDtmf, bool formatForPasting)
    {
        QString allowed = QStringLiteral("1234567890+");
        if (allowDtmf)
            allowed += QStringLiteral("#*,");
        if (allowDtmf && formatForPasting) {
            text.replace(QRegExp(QStringLiteral("[a-zA-Z][a-zA-Z :]*"), Qt::CaseSensitive, QRegExp::RegExp),
                         QStringLiteral(","));
            while (text.startsWith(QLatin1Char(',')))
                text.remove(0, 1);
        }
        text.remove(QRegExp(QStringLiteral("[^") + allowed + QStringLiteral("]"), Qt::CaseSensitive, QRegExp::RegExp));
        return singleLeadingPlus(text);
    }

    static QString phoneNumberOrTelUri(const QString& clipboardText)
    {
        QString text = clipboardText.trimmed();
        const bool address =
            QRegExp(QStringLiteral("(sip|sips|tel):"), Qt::CaseSensitive, QRegExp::RegExp).indexIn(text) == 0;
        const QString allowed = address ? QStringLiteral("a-zA-Z0-9@.+;=:-") : QStringLiteral("1234567890+#*-");
        text.remove(QRegExp(QStringLiteral("[^") + allowed + QStringLiteral("]"), Qt::CaseSensitive, QRegExp::RegExp));
        return address ? text : singleLeadingPlus(text);
    }

private:
    // Every character swallows the plus signs that follow it.
    static QString singleLeadingPlus(QString text)
    {
        text.replace(QRegExp(QStringLiteral("(.)\\+*"), Qt::CaseSensitive, QRegExp::RegExp), QStringLiteral("\\1"));
        return text;
    }

    QClipboard* m_clipboard;
};
