#pragma once

#include <Lattix/Core/Refcounting.h>

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Orbic {
namespace Models {

// The emoticon model of a session. It has a Qt parent and is also held by reference-counting pointers: the last
// release deletes it, which also takes it out of its parent's children.
class SmileysPtr : public QObject, public Lattix::Core::Refcounting::RefCountable
{
    Q_OBJECT

public:
    explicit SmileysPtr(QObject* parent);
    ~SmileysPtr() override;

    // The smiley table of ":/smileys/smileys.xml" (read on first use; empty when the resource is missing).
    // Each code is replaced by an id of the form " \uFDD0<number>\uFDD1 ": blanks at both ends, so a web address
    // or an e-mail address never runs into it, and two noncharacters around a decimal number that nothing else
    // produces. Codes are matched longest first at each position, left to right, so ":-))" is one smiley and not
    // ":-)" and ")"; at most `maxSmileys` codes are replaced, the rest stay text.
    QString replaceSmileysWithUid(const QString& text, int maxSmileys = 500) const;
    // Replaces every id by the image of its smiley at the size (an <img> with the resource address, the code as
    // its alternative text); anything else that looks like an id is removed.
    QString replaceUidsWithImgs(const QString& text, int width, int height) const;
    // Removes the characters ids are made of from a text that did not come from replaceSmileysWithUid.
    static QString stripUidCharacters(const QString& text);

    // The length of the longest code that starts at the position; 0 when none does.
    int codeLengthAt(const QString& text, int position) const;

    // The codes in table order, and the image file of a code (empty for an unknown code).
    QStringList codes() const;
    QString imageOf(const QString& code) const;

private:
    void ensureLoaded() const;

    struct Entry
    {
        QString code;
        QString image;
    };
    mutable bool m_loaded = false;
    mutable QVector<Entry> m_entries;                    // table order
    mutable QHash<QChar, QVector<int>> m_byFirstChar;    // entry indexes, longest code first
};

} // namespace Models
} // namespace Orbic
