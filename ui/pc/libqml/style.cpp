/*
 * Holds the theme's named colours and font family as Qt properties, readable and writable from
 * QML. The constructor writes the declared and group defaults through setColor() and records the
 * resulting texts, which setDefaults() restores later. colorNames() lists every colour property,
 * declared or dynamic, and each bulk operation (reset, invert, randomize, CSV export and import)
 * runs over that list and writes through setColor(). setColor() is the single gate for writes,
 * refusing the non-colour property names and semi-transparent or unparsable colours. The last
 * Style constructed is reachable through instance().
 */
#include "libqml/style.h"

#include "global_constants.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QList>
#include <QMetaProperty>
#include <QPair>
#include <QRegularExpression>
#include <QTime>

namespace QML {

namespace {

// Points at the last Style constructed; the destructor clears it only while it still points at
// that object.
Style* s_instance = nullptr;

using ColorDefault = QPair<QString, QString>;

// The declared colours with the texts the theme starts with, in declared order.
const QList<ColorDefault>& declaredDefaults()
{
    static const QList<ColorDefault> defaults = {
    {QStringLiteral("activeBackground"), QStringLiteral("#f78f1e")},
    {QStringLiteral("alternativeWhiteText"), QStringLiteral("#000000")},
    {QStringLiteral("blackBackground"), QStringLiteral("#000000")},
    {QStringLiteral("blackText"), QStringLiteral("#000000")},
    {QStringLiteral("redText"), QStringLiteral("#FF0000")},
    {QStringLiteral("bottomBarBackground"), QStringLiteral("#eaeaea")},
    {QStringLiteral("bottomBarActiveButtonBackground"), QStringLiteral("#eaeaea")},
    {QStringLiteral("bottomBarHoverButtonBackground"), QStringLiteral("#eaeaea")},
    {QStringLiteral("contactListDivider"), QStringLiteral("#F1F1F1")},
    {QStringLiteral("darkBackground"), QStringLiteral("#4E4E4E")},
    {QStringLiteral("darkDivider"), QStringLiteral("#E2E2E2")},
    {QStringLiteral("darkText"), QStringLiteral("#4E4E4E")},
    {QStringLiteral("darkTextShadow"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("declineButton"), QStringLiteral("#c00000")},
    {QStringLiteral("defaultButton"), QStringLiteral("#f78f1e")},
    {QStringLiteral("dialpadActiveButtonBackground"), QStringLiteral("#eeeeee")},
    {QStringLiteral("dialpadHoverButtonBackground"), QStringLiteral("#eeeeee")},
    {QStringLiteral("dialpadPrimaryButton"), QStringLiteral("#f78f1e")},
    {QStringLiteral("dialpadPrimaryHoverButton"), QStringLiteral("#f7bd2f")},
    {QStringLiteral("dialpadSecondaryButton"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("dialpadSecondaryHoverButton"), QStringLiteral("#ffffff")},
    {QStringLiteral("dialpadPrimaryActiveColor"), QStringLiteral("#c00000")},
    {QStringLiteral("dialpadSecondaryActiveColor"), QStringLiteral("#ffffff")},
    {QStringLiteral("errorBgColor"), QStringLiteral("#fff0e5")},
    {QStringLiteral("errorText"), QStringLiteral("#c00000")},
    {QStringLiteral("highlightText"), QStringLiteral("#f78f1e")},
    {QStringLiteral("historyTab"), QStringLiteral("#D9D9D9")},
    {QStringLiteral("historyTabHover"), QStringLiteral("#C4C4C4")},
    {QStringLiteral("historyTabActive"), QStringLiteral("#f78f1e")},
    {QStringLiteral("hoverBackground"), QStringLiteral("#D5D5D5")},
    {QStringLiteral("hoverButton"), QStringLiteral("#f7bd2f")},
    {QStringLiteral("inputFieldText"), QStringLiteral("#333333")},
    {QStringLiteral("inputFieldBackground"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("inputFieldPlaceholder"), QStringLiteral("#868686")},
    {QStringLiteral("leftBarBackground"), QStringLiteral("#f8f8f8")},
    {QStringLiteral("leftBarActiveButtonBackground"), QStringLiteral("#f8f8f8")},
    {QStringLiteral("leftBarHoverButtonBackground"), QStringLiteral("#f8f8f8")},
    {QStringLiteral("lightActiveBackground"), QStringLiteral("#FFF1E2")},
    {QStringLiteral("lightBackground"), QStringLiteral("#F7F7F7")},
    {QStringLiteral("lightChatBackground"), QStringLiteral("#FFF1E2")},
    {QStringLiteral("lightChatBackground2"), QStringLiteral("#FAFAFA")},
    {QStringLiteral("lightDivider"), QStringLiteral("#F1F1F1")},
    {QStringLiteral("lightText"), QStringLiteral("#CCCCCC")},
    {QStringLiteral("listSecondLineText"), QStringLiteral("#6B6B6B")},
    {QStringLiteral("listSecondLineActiveText"), QStringLiteral("#6B6B6B")},
    {QStringLiteral("loginBackground"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("loginDarkText"), QStringLiteral("#4E4E4E")},
    {QStringLiteral("loginDivider"), QStringLiteral("#CCCCCC")},
    {QStringLiteral("loginHighlightText"), QStringLiteral("#f78f1e")},
    {QStringLiteral("loginMediumText"), QStringLiteral("#868686")},
    {QStringLiteral("mediumBackground"), QStringLiteral("#FDFDFD")},
    {QStringLiteral("mediumDivider"), QStringLiteral("#CCCCCC")},
    {QStringLiteral("mediumText"), QStringLiteral("#868686")},
    {QStringLiteral("replyButton"), QStringLiteral("#7ac043")},
    {QStringLiteral("sliderColor"), QStringLiteral("#4E4E4E")},
    {QStringLiteral("toasterBackground"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("toasterText"), QStringLiteral("#000000")},
    {QStringLiteral("transparentBackground"), QStringLiteral("transparent")},
    {QStringLiteral("whiteBackground"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("whiteDivider"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("whiteText"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("infoBadge"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("infoBadgeActive"), QStringLiteral("#ff3b30")},
    {QStringLiteral("infoBadgeText"), QStringLiteral("#4E4E4E")},
    {QStringLiteral("infoBadgeActiveText"), QStringLiteral("#FFFFFF")},
    {QStringLiteral("activeIndicator"), QStringLiteral("#F78F1E")},
    {QStringLiteral("settingsMenuHeaderBackground"), QStringLiteral("#454545")},
    {QStringLiteral("settingsMenuHeaderText"), QStringLiteral("#ffffff")},
    {QStringLiteral("settingsMenuBackground"), QStringLiteral("#ffffff")},
    {QStringLiteral("settingsMenuHoverBackground"), QStringLiteral("#d3d3d3")},
    {QStringLiteral("settingsMenuBackgroundStroke"), QStringLiteral("#d9d9d9")},
    {QStringLiteral("settingsMenuText"), QStringLiteral("#454545")},
    {QStringLiteral("settingsMenuActiveText"), QStringLiteral("#f78f1e")},
    {QStringLiteral("settingsHeaderText"), QStringLiteral("#f78f1e")},
    {QStringLiteral("settingsDropdownBackground"), QStringLiteral("#eeeeee")},
    {QStringLiteral("settingsDropdownText"), QStringLiteral("#505050")},
    {QStringLiteral("settingsDivider"), QStringLiteral("#ededed")},
    {QStringLiteral("settingsFeatureText"), QStringLiteral("#3b3b3b")},
    {QStringLiteral("settingsSwitchLineOff"), QStringLiteral("#eeeeee")},
    {QStringLiteral("settingsSwitchLineOn"), QStringLiteral("#fbce9c")},
    {QStringLiteral("settingsSwitchIndicatorOff"), QStringLiteral("#cccccc")},
    {QStringLiteral("settingsSwitchIndicatorOn"), QStringLiteral("#f78f1e")},
    {QStringLiteral("settingsCheckboxOff"), QStringLiteral("#eeeeee")},
    {QStringLiteral("settingsCheckboxOn"), QStringLiteral("#f78f1e")},
    {QStringLiteral("settingsCheckboxCheck"), QStringLiteral("#ffffff")},
    {QStringLiteral("settingsRadioButtonOff"), QStringLiteral("#eeeeee")},
    {QStringLiteral("settingsRadioButtonOn"), QStringLiteral("#f78f1e")},
    {QStringLiteral("settingsListOptions"), QStringLiteral("#3b3b3b")},
    {QStringLiteral("settingsDescriptionText"), QStringLiteral("#747474")},
    {QStringLiteral("settingsInputFieldBackground"), QStringLiteral("#eeeeee")},
    {QStringLiteral("settingsInputFieldText"), QStringLiteral("#747474")},
    {QStringLiteral("settingsErrorText"), QStringLiteral("#e50404")},
    {QStringLiteral("settingsButtonPrimary"), QStringLiteral("#f78f1e")},
    {QStringLiteral("settingsButtonSecondary"), QStringLiteral("#eaeaea")},
    {QStringLiteral("settingsFocusIndicator"), QStringLiteral("#616161")},
    {QStringLiteral("conferenceRoomBlackBackground"), QStringLiteral("#000000")},
    {QStringLiteral("conferenceRoomWhiteBackground"), QStringLiteral("#ffffff")},
    {QStringLiteral("conferenceRoomTransparentBg"), QStringLiteral("transparent")},
    {QStringLiteral("conferenceRoomButtonNormal"), QStringLiteral("#262626")},
    {QStringLiteral("conferenceRoomButtonStroke"), QStringLiteral("#efefef")},
    {QStringLiteral("conferenceRoomButtonPressed"), QStringLiteral("#8f084c")},
    {QStringLiteral("conferenceRoomButtonActive"), QStringLiteral("#d41e7a")},
    {QStringLiteral("conferenceRoomExitButtonNormal"), QStringLiteral("#f83453")},
    {QStringLiteral("conferenceRoomExitButtonPressed"), QStringLiteral("#d3213d")},
    {QStringLiteral("conferenceRoomWhiteText"), QStringLiteral("#ffffff")},
    {QStringLiteral("conferenceRoomHighlightText"), QStringLiteral("#d41e7a")},
    {QStringLiteral("conferenceRoomBackground"), QStringLiteral("#3a3a3a")},
    {QStringLiteral("conferenceRoomLeftPane"), QStringLiteral("#282828")},
    {QStringLiteral("conferenceRoomDialpadButtonNormal"), QStringLiteral("#363636")},
    {QStringLiteral("conferenceRoomRecentsLabel"), QStringLiteral("#5f5f5f")},
    {QStringLiteral("conferenceRoomSliderColor"), QStringLiteral("#4e4e4e")},
    {QStringLiteral("conferenceRoomTextSelection"), QStringLiteral("#6a6a6a")},
    };
    return defaults;
}

// The group colours, carried as extra colours, in the order the theme creates them.
const QList<ColorDefault>& groupDefaults()
{
    // Unlike the declared list, this order is not alphabetical; it decides the order these names
    // take among the dynamic properties and so in colorNames().
    static const QList<ColorDefault> defaults = {
    {QStringLiteral("group1_color_hover"), QStringLiteral("#f78f1e")},
    {QStringLiteral("group6_color_active"), QStringLiteral("#ffffff")},
    {QStringLiteral("group1_color_active_hover"), QStringLiteral("#f7bd2f")},
    {QStringLiteral("group4_color_active"), QStringLiteral("#f78f1e")},
    {QStringLiteral("group3_color_active_hover"), QStringLiteral("#c00000")},
    {QStringLiteral("group3_color_hover"), QStringLiteral("#983715")},
    {QStringLiteral("group2_color_active_hover"), QStringLiteral("#f7bd2f")},
    {QStringLiteral("group1_color_active"), QStringLiteral("#f78f1e")},
    {QStringLiteral("group2_color_normal"), QStringLiteral("#454545")},
    {QStringLiteral("group2_color_hover"), QStringLiteral("#f78f1e")},
    {QStringLiteral("group3_color_normal"), QStringLiteral("#c00000")},
    {QStringLiteral("group6_color_normal"), QStringLiteral("#ffffff")},
    {QStringLiteral("group4_color_hover"), QStringLiteral("#f78f1e")},
    {QStringLiteral("group5_color_hover"), QStringLiteral("#000000")},
    {QStringLiteral("group5_color_active"), QStringLiteral("#545454")},
    {QStringLiteral("group3_color_active"), QStringLiteral("#c00000")},
    {QStringLiteral("group6_color_active_hover"), QStringLiteral("#eeeeee")},
    {QStringLiteral("group5_color_active_hover"), QStringLiteral("#282828")},
    {QStringLiteral("group4_color_active_hover"), QStringLiteral("#f7bd2f")},
    {QStringLiteral("group5_color_normal"), QStringLiteral("#545454")},
    {QStringLiteral("group6_color_hover"), QStringLiteral("#eeeeee")},
    {QStringLiteral("group2_color_active"), QStringLiteral("#f78f1e")},
    {QStringLiteral("group4_color_normal"), QStringLiteral("#545454")},
    {QStringLiteral("group1_color_normal"), QStringLiteral("#757575")},
    };
    return defaults;
}

// Names of Style's own properties that hold no colour; colorNames() skips them and setColor() and
// getColor() refuse them.
const char* const KColorNamesProperty = "colorNames";
const char* const KFontFamilyProperty = "fontFamily";
const char* const KObjectNameProperty = "objectName";

} // namespace

Style::Style(QObject* parent)
    : QObject(parent)
    , m_fontFamily(Constants::KDefaultFontFamily)
    , m_random(static_cast<quint32>(QTime::currentTime().msec()))
{
    s_instance = this;

    // At this point no colour is set yet, so setColor()'s unchanged check never skips these; each
    // name is written to a declared property where one exists and otherwise created as a dynamic
    // one.
    for (const ColorDefault& color : declaredDefaults())
        setColor(color.first, color.second);
    for (const ColorDefault& color : groupDefaults())
        setColor(color.first, color.second);

    // The defaults are kept as the texts they were given in, so that colours without a text form of their own
    // (the transparent ones) can be restored as well.
    const QStringList names = colorNames();
    for (const QString& name : names)
        m_defaults.insert(name, property(name.toLatin1().constData()).toString());
}

Style::~Style()
{
    if (s_instance == this)
        s_instance = nullptr;
}

Style* Style::instance()
{
    return s_instance;
}

QStringList Style::colorNames() const
{
    QStringList names;
    const QMetaObject* meta = metaObject();
    // Starting at propertyOffset() leaves out the inherited QObject properties; dynamic properties
    // follow in the order they were created.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QByteArray name = meta->property(i).name();
        if (name == KFontFamilyProperty || name == KColorNamesProperty || name == KObjectNameProperty)
            continue;
        names.append(QString::fromLatin1(name));
    }
    const QList<QByteArray> dynamicNames = dynamicPropertyNames();
    for (const QByteArray& name : dynamicNames)
        names.append(QString::fromLatin1(name));
    return names;
}

void Style::setFontFamily(const QString& family, bool force)
{
    // force re-emits fontFamilyChanged() for an unchanged family, as importCsv() does for a family
    // read from a file.
    if (family == m_fontFamily && !force)
        return;
    m_fontFamily = family;
    emit fontFamilyChanged();
}

QVariant Style::defaultColor(const QString& name) const
{
    // An unknown name gives an invalid QVariant.
    return m_defaults.value(name);
}

void Style::setColor(QString name, QVariant val)
{
    const QString text = val.toString();

    const QColor current = getColor(name);
    // The comparison is against QColor::name(), the lowercase "#rrggbb" form, so "#FF0000" over a
    // stored red is still written, and "transparent" never matches.
    if (current.isValid() && current.name() == text)
        return;

    if (isOwnNonColorProperty(name)) {
        qDebug().noquote().nospace() << "invalid color name: " << name;
        return;
    }

    // "#aarrggbb" and the longer hexadecimal forms are refused: the theme's colours are opaque or transparent.
    const bool refused = !QColor::isValidColor(text) || (text.startsWith(QLatin1Char('#')) && text.size() > 7);
    if (refused) {
        qDebug().noquote().nospace() << "invalid color: " << text;
        return;
    }

    const QByteArray propertyName = name.toLatin1();
    const int index = metaObject()->indexOfProperty(propertyName.constData());
    if (index >= 0) {
        // The property write stores the text unchanged and fires colorsChanged() when it differs.
        metaObject()->property(index).write(this, text);
    } else {
        // A name without a declared property becomes a new dynamic property and from then on
        // appears in colorNames(); colorsChanged() is emitted each time because the unchanged case
        // returned earlier.
        setProperty(propertyName.constData(), text);
        emit colorsChanged();
    }
}

void Style::setDefaults()
{
    const QStringList names = colorNames();
    // Names added after construction, for example by importCsv(), have no default; the invalid
    // QVariant gives an empty text, which setColor() refuses, so those colours keep their current
    // value.
    for (const QString& name : names)
        setColor(name, m_defaults.value(name));
    // Without force the signal fires only when the family actually changes.
    setFontFamily(Constants::KDefaultFontFamily, false);
}

void Style::invertAll()
{
    const QStringList names = colorNames();
    for (const QString& name : names) {
        const QColor color = getColor(name);
        // Fully transparent colours are skipped so they stay transparent.
        if (color.alpha() == 0)
            continue;
        // The XOR flips the red, green and blue bytes and keeps alpha; for example #f78f1e becomes
        // #0870e1.
        const QColor inverted = QColor::fromRgba(color.rgba() ^ 0xffffffu);
        setColor(name, inverted.name());
    }
}

void Style::randomizeAll()
{
    QList<QColor> given;
    const QStringList names = colorNames();
    for (const QString& name : names) {
        const QColor color = getColor(name);
        if (color.alpha() == 0)
            continue;
        QColor drawn;
        do {
            // The alpha byte is forced to 0xff so every drawn colour is opaque and passes
            // setColor()'s check.
            drawn = QColor::fromRgb(static_cast<QRgb>(m_random.generate() & 0xffffffu) | 0xff000000u);
        } while (given.contains(drawn));
        given.append(drawn);
        setColor(name, drawn.name());
    }
}

QColor Style::getColor(QString name) const
{
    if (isOwnNonColorProperty(name))
        return QColor();
    // A missing property gives an empty text, which makes the colour invalid.
    const QString text = property(name.toLatin1().constData()).toString();
    if (!QColor::isValidColor(text))
        return QColor();
    return QColor(text);
}

void Style::exportCsv(QUrl filename, bool exportFont)
{
    // The QMap orders the lines by key, so the file is alphabetical rather than in declared order.
    QMap<QString, QString> entries;
    const QStringList names = colorNames();
    // colorText() normalises each colour, so a value set as "#FF0000" is written as "#ff0000".
    for (const QString& name : names)
        entries.insert(name, colorText(getColor(name)));
    if (exportFont)
        entries.insert(Constants::KDefaultFontFamilyKey, m_fontFamily);

    QByteArray bytes;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        bytes.append((it.key() + QLatin1Char(',') + it.value() + QLatin1String("\r\n")).toUtf8());

    QFile file(filename.toLocalFile());
    // A file that cannot be opened leaves nothing written and reports no error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(bytes);
}

void Style::importCsv(QUrl filename)
{
    QFile file(filename.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.readAll());

    QMap<QString, QString> entries;
    // Splitting on either CR or LF with empty parts skipped reads both CRLF and LF files.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        // Lines without exactly one comma are ignored, so a value containing a comma is never
        // applied.
        if (fields.size() != 2)
            continue;
        // When a key appears twice, the later line wins.
        entries.insert(fields.at(0), fields.at(1));
    }

    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        // Entries are applied in key order; any other key goes to setColor(), which may create a
        // new dynamic colour for a name not yet known.
        if (it.key() == Constants::KDefaultFontFamilyKey)
            setFontFamily(it.value(), true);
        else
            setColor(it.key(), it.value());
    }
}

QString Style::colorText(const QColor& color)
{
    // Only fully transparent colours can be set below full opacity; they are written by name so that an
    // exported set reads back in.
    if (color.isValid() && color.alpha() == 0)
        return QStringLiteral("transparent");
    return color.name();
}

bool Style::isOwnNonColorProperty(const QString& name) const
{
    // Shared by setColor() and getColor() so that neither reads or writes these properties as
    // colours.
    return name == QLatin1String(KColorNamesProperty) || name == QLatin1String(KFontFamilyProperty)
        || name == QLatin1String(KObjectNameProperty);
}

} // namespace QML
