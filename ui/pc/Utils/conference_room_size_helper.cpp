/*
 * Scales the metrics of a 1920 x 1080 design to one screen: the given one, or the primary screen
 * when none is given. scale() takes the smaller of the width and height ratios, and getSize()
 * multiplies a named design metric by that ratio and rounds the result. sizesChanged fires
 * whenever the screen's geometry changes, so anything bound to these sizes reads them again.
 */
#include "Utils/conference_room_size_helper.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace Utils {

namespace {

// The metrics of the 1920 x 1080 design.
const QHash<QString, int>& designSizes()
{
    static const QHash<QString, int> sizes{
        {QStringLiteral("margin"), 40},      {QStringLiteral("spacing"), 16},      {QStringLiteral("headerHeight"), 140},
        {QStringLiteral("leftPaneWidth"), 760}, {QStringLiteral("rowHeight"), 110}, {QStringLiteral("buttonHeight"), 64},
        {QStringLiteral("buttonWidth"), 200}, {QStringLiteral("dialpadKey"), 110}, {QStringLiteral("fieldHeight"), 72},
        {QStringLiteral("bannerHeight"), 44}, {QStringLiteral("logoHeight"), 72},  {QStringLiteral("fontHuge"), 56},
        {QStringLiteral("fontLarge"), 36},   {QStringLiteral("fontMedium"), 26},   {QStringLiteral("fontSmall"), 20}};
    return sizes;
}

} // namespace

ConferenceRoomSizeHelper::ConferenceRoomSizeHelper(QScreen* screen, QObject* parent)
    : QObject(parent)
    , m_screen(screen ? screen : QGuiApplication::primaryScreen())
{
    // With no screen at all, nothing is connected and the scale stays at 1.
    if (m_screen)
        connect(m_screen.data(), &QScreen::geometryChanged, this, &ConferenceRoomSizeHelper::sizesChanged);
}

ConferenceRoomSizeHelper::~ConferenceRoomSizeHelper() = default;

double ConferenceRoomSizeHelper::scale() const
{
    // The QPointer clears itself when the screen is destroyed, and the design is then used at its
    // own size.
    if (!m_screen)
        return 1.0;
    const QSize size = m_screen->geometry().size();
    // Example: 1280 x 1024 gives min(0.667, 0.948) = 0.667, so a margin of 40 becomes 27. A very
    // small screen such as 320 x 240 (0.167) is held at 0.25.
    return std::max(0.25, std::min(size.width() / 1920.0, size.height() / 1080.0));
}

int ConferenceRoomSizeHelper::getSize(const QString& name) const
{
    const auto found = designSizes().constFind(name);
    if (found == designSizes().constEnd())
        return 0;
    // Unknown names give 0. Known names are rounded to the nearest pixel and never drop below 1,
    // so a small metric never vanishes.
    return std::max(1, int(std::lround(found.value() * scale())));
}

} // namespace Utils
