/*
 * Each declared colour is a QString field bound to a QML property through MEMBER, so scenes read
 * and assign the text directly, and Qt's property system emits the one shared colorsChanged signal
 * whenever a write changes the stored text. Besides the fields, the object keeps a name-keyed map
 * of QVariant values in m_defaults and a random generator, m_random, whose state lasts as long as
 * the object. The font family is the only property with its own accessors and its own signal, so a
 * font change and a colour change never re-evaluate each other's bindings. The slots and the
 * QML-callable methods take colour names as plain strings rather than touching the fields one by
 * one.
 */
#pragma once

// The theme of the whole user interface: named colours held as text, extra colours carried as dynamic
// properties, and one font family. One instance lives for the whole run; every QML scene reads it as
// "dornStyle" and binds to its colours by name.

#include <QColor>
#include <QMap>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace QML {

// A QObject so that it can carry Q_PROPERTY declarations, signals and dynamic properties. moc
// lists the declared properties in the order of the Q_PROPERTY lines. colorNames is declared
// CONSTANT, so a QML binding on it reads it once and is not re-evaluated afterwards.
class Style : public QObject
{
    Q_OBJECT

    Q_PROPERTY(QStringList colorNames READ colorNames CONSTANT)
    Q_PROPERTY(QString activeBackground MEMBER m_activeBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString alternativeWhiteText MEMBER m_alternativeWhiteText NOTIFY colorsChanged)
    Q_PROPERTY(QString blackBackground MEMBER m_blackBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString blackText MEMBER m_blackText NOTIFY colorsChanged)
    Q_PROPERTY(QString redText MEMBER m_redText NOTIFY colorsChanged)
    Q_PROPERTY(QString bottomBarBackground MEMBER m_bottomBarBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString bottomBarActiveButtonBackground MEMBER m_bottomBarActiveButtonBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString bottomBarHoverButtonBackground MEMBER m_bottomBarHoverButtonBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString contactListDivider MEMBER m_contactListDivider NOTIFY colorsChanged)
    Q_PROPERTY(QString darkBackground MEMBER m_darkBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString darkDivider MEMBER m_darkDivider NOTIFY colorsChanged)
    Q_PROPERTY(QString darkText MEMBER m_darkText NOTIFY colorsChanged)
    Q_PROPERTY(QString darkTextShadow MEMBER m_darkTextShadow NOTIFY colorsChanged)
    Q_PROPERTY(QString declineButton MEMBER m_declineButton NOTIFY colorsChanged)
    Q_PROPERTY(QString defaultButton MEMBER m_defaultButton NOTIFY colorsChanged)
    Q_PROPERTY(QString dialpadActiveButtonBackground MEMBER m_dialpadActiveButtonBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString dialpadHoverButtonBackground MEMBER m_dialpadHoverButtonBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString dialpadPrimaryButton MEMBER m_dialpadPrimaryButton NOTIFY colorsChanged)
    Q_PROPERTY(QString dialpadPrimaryHoverButton MEMBER m_dialpadPrimaryHoverButton NOTIFY colorsChanged)
    Q_PROPERTY(QString dialpadSecondaryButton MEMBER m_dialpadSecondaryButton NOTIFY colorsChanged)
    Q_PROPERTY(QString dialpadSecondaryHoverButton MEMBER m_dialpadSecondaryHoverButton NOTIFY colorsChanged)
    Q_PROPERTY(QString dialpadPrimaryActiveColor MEMBER m_dialpadPrimaryActiveColor NOTIFY colorsChanged)
    Q_PROPERTY(QString dialpadSecondaryActiveColor MEMBER m_dialpadSecondaryActiveColor NOTIFY colorsChanged)
    Q_PROPERTY(QString errorBgColor MEMBER m_errorBgColor NOTIFY colorsChanged)
    Q_PROPERTY(QString errorText MEMBER m_errorText NOTIFY colorsChanged)
    Q_PROPERTY(QString highlightText MEMBER m_highlightText NOTIFY colorsChanged)
    Q_PROPERTY(QString historyTab MEMBER m_historyTab NOTIFY colorsChanged)
    Q_PROPERTY(QString historyTabHover MEMBER m_historyTabHover NOTIFY colorsChanged)
    Q_PROPERTY(QString historyTabActive MEMBER m_historyTabActive NOTIFY colorsChanged)
    Q_PROPERTY(QString hoverBackground MEMBER m_hoverBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString hoverButton MEMBER m_hoverButton NOTIFY colorsChanged)
    Q_PROPERTY(QString inputFieldText MEMBER m_inputFieldText NOTIFY colorsChanged)
    Q_PROPERTY(QString inputFieldBackground MEMBER m_inputFieldBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString inputFieldPlaceholder MEMBER m_inputFieldPlaceholder NOTIFY colorsChanged)
    Q_PROPERTY(QString leftBarBackground MEMBER m_leftBarBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString leftBarActiveButtonBackground MEMBER m_leftBarActiveButtonBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString leftBarHoverButtonBackground MEMBER m_leftBarHoverButtonBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString lightActiveBackground MEMBER m_lightActiveBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString lightBackground MEMBER m_lightBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString lightChatBackground MEMBER m_lightChatBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString lightChatBackground2 MEMBER m_lightChatBackground2 NOTIFY colorsChanged)
    Q_PROPERTY(QString lightDivider MEMBER m_lightDivider NOTIFY colorsChanged)
    Q_PROPERTY(QString lightText MEMBER m_lightText NOTIFY colorsChanged)
    Q_PROPERTY(QString listSecondLineText MEMBER m_listSecondLineText NOTIFY colorsChanged)
    Q_PROPERTY(QString listSecondLineActiveText MEMBER m_listSecondLineActiveText NOTIFY colorsChanged)
    Q_PROPERTY(QString loginBackground MEMBER m_loginBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString loginDarkText MEMBER m_loginDarkText NOTIFY colorsChanged)
    Q_PROPERTY(QString loginDivider MEMBER m_loginDivider NOTIFY colorsChanged)
    Q_PROPERTY(QString loginHighlightText MEMBER m_loginHighlightText NOTIFY colorsChanged)
    Q_PROPERTY(QString loginMediumText MEMBER m_loginMediumText NOTIFY colorsChanged)
    Q_PROPERTY(QString mediumBackground MEMBER m_mediumBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString mediumDivider MEMBER m_mediumDivider NOTIFY colorsChanged)
    Q_PROPERTY(QString mediumText MEMBER m_mediumText NOTIFY colorsChanged)
    Q_PROPERTY(QString replyButton MEMBER m_replyButton NOTIFY colorsChanged)
    Q_PROPERTY(QString sliderColor MEMBER m_sliderColor NOTIFY colorsChanged)
    Q_PROPERTY(QString toasterBackground MEMBER m_toasterBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString toasterText MEMBER m_toasterText NOTIFY colorsChanged)
    Q_PROPERTY(QString transparentBackground MEMBER m_transparentBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString whiteBackground MEMBER m_whiteBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString whiteDivider MEMBER m_whiteDivider NOTIFY colorsChanged)
    Q_PROPERTY(QString whiteText MEMBER m_whiteText NOTIFY colorsChanged)
    Q_PROPERTY(QString infoBadge MEMBER m_infoBadge NOTIFY colorsChanged)
    Q_PROPERTY(QString infoBadgeActive MEMBER m_infoBadgeActive NOTIFY colorsChanged)
    Q_PROPERTY(QString infoBadgeText MEMBER m_infoBadgeText NOTIFY colorsChanged)
    Q_PROPERTY(QString infoBadgeActiveText MEMBER m_infoBadgeActiveText NOTIFY colorsChanged)
    Q_PROPERTY(QString activeIndicator MEMBER m_activeIndicator NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsMenuHeaderBackground MEMBER m_settingsMenuHeaderBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsMenuHeaderText MEMBER m_settingsMenuHeaderText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsMenuBackground MEMBER m_settingsMenuBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsMenuHoverBackground MEMBER m_settingsMenuHoverBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsMenuBackgroundStroke MEMBER m_settingsMenuBackgroundStroke NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsMenuText MEMBER m_settingsMenuText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsMenuActiveText MEMBER m_settingsMenuActiveText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsHeaderText MEMBER m_settingsHeaderText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsDropdownBackground MEMBER m_settingsDropdownBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsDropdownText MEMBER m_settingsDropdownText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsDivider MEMBER m_settingsDivider NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsFeatureText MEMBER m_settingsFeatureText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsSwitchLineOff MEMBER m_settingsSwitchLineOff NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsSwitchLineOn MEMBER m_settingsSwitchLineOn NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsSwitchIndicatorOff MEMBER m_settingsSwitchIndicatorOff NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsSwitchIndicatorOn MEMBER m_settingsSwitchIndicatorOn NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsCheckboxOff MEMBER m_settingsCheckboxOff NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsCheckboxOn MEMBER m_settingsCheckboxOn NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsCheckboxCheck MEMBER m_settingsCheckboxCheck NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsRadioButtonOff MEMBER m_settingsRadioButtonOff NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsRadioButtonOn MEMBER m_settingsRadioButtonOn NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsListOptions MEMBER m_settingsListOptions NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsDescriptionText MEMBER m_settingsDescriptionText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsInputFieldBackground MEMBER m_settingsInputFieldBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsInputFieldText MEMBER m_settingsInputFieldText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsErrorText MEMBER m_settingsErrorText NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsButtonPrimary MEMBER m_settingsButtonPrimary NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsButtonSecondary MEMBER m_settingsButtonSecondary NOTIFY colorsChanged)
    Q_PROPERTY(QString settingsFocusIndicator MEMBER m_settingsFocusIndicator NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomBlackBackground MEMBER m_conferenceRoomBlackBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomWhiteBackground MEMBER m_conferenceRoomWhiteBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomTransparentBg MEMBER m_conferenceRoomTransparentBg NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomButtonNormal MEMBER m_conferenceRoomButtonNormal NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomButtonStroke MEMBER m_conferenceRoomButtonStroke NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomButtonPressed MEMBER m_conferenceRoomButtonPressed NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomButtonActive MEMBER m_conferenceRoomButtonActive NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomExitButtonNormal MEMBER m_conferenceRoomExitButtonNormal NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomExitButtonPressed MEMBER m_conferenceRoomExitButtonPressed NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomWhiteText MEMBER m_conferenceRoomWhiteText NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomHighlightText MEMBER m_conferenceRoomHighlightText NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomBackground MEMBER m_conferenceRoomBackground NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomLeftPane MEMBER m_conferenceRoomLeftPane NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomDialpadButtonNormal MEMBER m_conferenceRoomDialpadButtonNormal NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomRecentsLabel MEMBER m_conferenceRoomRecentsLabel NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomSliderColor MEMBER m_conferenceRoomSliderColor NOTIFY colorsChanged)
    Q_PROPERTY(QString conferenceRoomTextSelection MEMBER m_conferenceRoomTextSelection NOTIFY colorsChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)

public:
    // Takes an optional Qt parent; when one is given, that parent deletes the theme along with
    // itself. explicit stops a bare QObject pointer from turning into a Style by implicit
    // conversion.
    explicit Style(QObject* parent = nullptr);
    // Overrides QObject's virtual destructor, so deleting the theme through a QObject pointer
    // still runs it.
    ~Style() override;

    // The theme of the running program (the one constructed last), or null before it exists and after it is gone.
    static QML::Style* instance();

    // The names of all colours: the declared ones in their order, then the extra ones in their order of creation.
    // Recomputed on every call.
    QStringList colorNames() const;

    // Returns the stored text as is, empty text included; QString is implicitly shared, so the
    // returned copy is cheap.
    QString fontFamily() const { return m_fontFamily; }
    // Sets the family; fontFamilyChanged() fires when it differs from the current one, or always when forced.
    void setFontFamily(const QString& family, bool force = false);

    // The default text of a colour (the text the theme starts with), or an invalid value for a colour that has
    // none (one that was added after construction).
    QVariant defaultColor(const QString& name) const;

signals:
    // The one notification for every colour property. A MEMBER write emits it only when the new
    // text differs from the old, compared as text: assigning "#ff0000" to a colour that holds
    // "red" still emits, although both name the same colour. Every binding on any colour is
    // re-evaluated whenever it fires, whichever colour changed.
    void colorsChanged();
    // Kept apart from colorsChanged, so a font change re-evaluates only the bindings on
    // fontFamily.
    void fontFamilyChanged();

public slots:
    // Reads a colour-set file ("name,value" lines; "defaultFontFamily" names the font family).
    void importCsv(QUrl filename);
    // Writes every colour (and, when asked, the font family) as a colour-set file, in ascending order of names.
    void exportCsv(QUrl filename, bool exportFont);

public:
    // Validated change of one colour; a name that is not a colour yet becomes an extra colour.
    Q_INVOKABLE void setColor(QString name, QVariant val);
    // Restores every colour and the font family to the values the theme started with.
    Q_INVOKABLE void setDefaults();
    // Inverts the red, green and blue parts of every colour that is not fully transparent.
    Q_INVOKABLE void invertAll();
    // Gives every colour that is not fully transparent a random value, no two of them alike.
    Q_INVOKABLE void randomizeAll();
    // The colour named, or an invalid colour for an unknown name or a text that is no colour.
    Q_INVOKABLE QColor getColor(QString name) const;

private:
    // The text a colour is written as in a colour-set file.
    static QString colorText(const QColor& color);
    // Takes a property name as a plain string. The declared properties that hold no colour are
    // colorNames and fontFamily, plus objectName inherited from QObject.
    bool isOwnNonColorProperty(const QString& name) const;

    // Keyed by name; QMap keeps its keys in ascending order, so walking it visits names
    // alphabetically, with upper case before lower case, not in declaration order. QMap::value
    // with no fallback returns an invalid QVariant for a missing name.
    QMap<QString, QVariant> m_defaults;
    // Read through fontFamily(). A QML assignment goes through the WRITE accessor setFontFamily
    // with force left at its default of false, so it takes the unforced path.
    QString m_fontFamily;
    // First of the colour fields, one for each colour Q_PROPERTY and in the same order. A QML
    // assignment to such a property writes the field directly through MEMBER and skips setColor,
    // so the text is stored exactly as given, with no check or normalisation.
    QString m_activeBackground;
    QString m_alternativeWhiteText;
    QString m_blackBackground;
    QString m_blackText;
    QString m_redText;
    QString m_bottomBarBackground;
    QString m_bottomBarActiveButtonBackground;
    QString m_bottomBarHoverButtonBackground;
    QString m_contactListDivider;
    QString m_darkBackground;
    QString m_darkDivider;
    QString m_darkText;
    QString m_darkTextShadow;
    QString m_declineButton;
    QString m_defaultButton;
    QString m_dialpadActiveButtonBackground;
    QString m_dialpadHoverButtonBackground;
    QString m_dialpadPrimaryButton;
    QString m_dialpadPrimaryHoverButton;
    QString m_dialpadSecondaryButton;
    QString m_dialpadSecondaryHoverButton;
    QString m_dialpadPrimaryActiveColor;
    QString m_dialpadSecondaryActiveColor;
    QString m_errorBgColor;
    QString m_errorText;
    QString m_highlightText;
    QString m_historyTab;
    QString m_historyTabHover;
    QString m_historyTabActive;
    QString m_hoverBackground;
    QString m_hoverButton;
    QString m_inputFieldText;
    QString m_inputFieldBackground;
    QString m_inputFieldPlaceholder;
    QString m_leftBarBackground;
    QString m_leftBarActiveButtonBackground;
    QString m_leftBarHoverButtonBackground;
    QString m_lightActiveBackground;
    QString m_lightBackground;
    QString m_lightChatBackground;
    QString m_lightChatBackground2;
    QString m_lightDivider;
    QString m_lightText;
    QString m_listSecondLineText;
    QString m_listSecondLineActiveText;
    QString m_loginBackground;
    QString m_loginDarkText;
    QString m_loginDivider;
    QString m_loginHighlightText;
    QString m_loginMediumText;
    QString m_mediumBackground;
    QString m_mediumDivider;
    QString m_mediumText;
    QString m_replyButton;
    QString m_sliderColor;
    QString m_toasterBackground;
    QString m_toasterText;
    QString m_transparentBackground;
    QString m_whiteBackground;
    QString m_whiteDivider;
    QString m_whiteText;
    QString m_infoBadge;
    QString m_infoBadgeActive;
    QString m_infoBadgeText;
    QString m_infoBadgeActiveText;
    QString m_activeIndicator;
    QString m_settingsMenuHeaderBackground;
    QString m_settingsMenuHeaderText;
    QString m_settingsMenuBackground;
    QString m_settingsMenuHoverBackground;
    QString m_settingsMenuBackgroundStroke;
    QString m_settingsMenuText;
    QString m_settingsMenuActiveText;
    QString m_settingsHeaderText;
    QString m_settingsDropdownBackground;
    QString m_settingsDropdownText;
    QString m_settingsDivider;
    QString m_settingsFeatureText;
    QString m_settingsSwitchLineOff;
    QString m_settingsSwitchLineOn;
    QString m_settingsSwitchIndicatorOff;
    QString m_settingsSwitchIndicatorOn;
    QString m_settingsCheckboxOff;
    QString m_settingsCheckboxOn;
    QString m_settingsCheckboxCheck;
    QString m_settingsRadioButtonOff;
    QString m_settingsRadioButtonOn;
    QString m_settingsListOptions;
    QString m_settingsDescriptionText;
    QString m_settingsInputFieldBackground;
    QString m_settingsInputFieldText;
    QString m_settingsErrorText;
    QString m_settingsButtonPrimary;
    QString m_settingsButtonSecondary;
    QString m_settingsFocusIndicator;
    QString m_conferenceRoomBlackBackground;
    QString m_conferenceRoomWhiteBackground;
    QString m_conferenceRoomTransparentBg;
    QString m_conferenceRoomButtonNormal;
    QString m_conferenceRoomButtonStroke;
    QString m_conferenceRoomButtonPressed;
    QString m_conferenceRoomButtonActive;
    QString m_conferenceRoomExitButtonNormal;
    QString m_conferenceRoomExitButtonPressed;
    QString m_conferenceRoomWhiteText;
    QString m_conferenceRoomHighlightText;
    QString m_conferenceRoomBackground;
    QString m_conferenceRoomLeftPane;
    QString m_conferenceRoomDialpadButtonNormal;
    QString m_conferenceRoomRecentsLabel;
    QString m_conferenceRoomSliderColor;
    QString m_conferenceRoomTextSelection;

    // Held by value, so its state advances from call to call on this object. QRandomGenerator's
    // default constructor uses a fixed seed, so the sequence is the same in each run unless it is
    // seeded somewhere.
    QRandomGenerator m_random;
};

} // namespace QML
