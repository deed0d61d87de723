#pragma once

#include <QMetaType>
#include <QString>

namespace Orbic {
namespace Vexa {

// The error a request to the server services interface ended with: a code (0 = none) and a description.
class VexaErrorInfo
{
public:
    VexaErrorInfo() = default;
    VexaErrorInfo(int code, const QString& description)
        : m_code(code)
        , m_description(description)
    {
    }

    int getCode() const { return m_code; }
    QString getDescription() const { return m_description; }
    bool isError() const { return m_code != 0; }

    bool operator==(const VexaErrorInfo& other) const
    {
        return m_code == other.m_code && m_description == other.m_description;
    }
    bool operator!=(const VexaErrorInfo& other) const { return !(*this == other); }

private:
    int m_code = 0;
    QString m_description;
};

} // namespace Vexa
} // namespace Orbic

Q_DECLARE_METATYPE(Orbic::Vexa::VexaErrorInfo)
