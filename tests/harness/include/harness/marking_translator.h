#pragma once

#include <QString>
#include <QTranslator>

namespace Harness {

// Translates every text of one translation context into a marked form (prefix + text + suffix), so that a test
// sees which texts were translated again after a language change.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(const char* context, QString prefix = QStringLiteral("["),
                               QString suffix = QStringLiteral("]"))
        : m_context(context)
        , m_prefix(std::move(prefix))
        , m_suffix(std::move(suffix))
    {
    }

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, m_context) != 0)
            return QString();
        return m_prefix + QString::fromUtf8(sourceText) + m_suffix;
    }

private:
    const char* m_context;
    QString m_prefix;
    QString m_suffix;
};

} // namespace Harness
