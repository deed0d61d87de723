/*
 * Registers the QML item types under the given module uri and version, once per process, together
 * with the meta types that FutureImage's signals and slots carry.
 */
#include "item_types_registration.h"

#include "libqml/items/centered_flow.h"
#include "libqml/items/full_screen_video.h"
#include "libqml/items/future_image.h"
#include "libqml/items/qml_tool_tip.h"
#include "libqml/items/text_selection_focus_item.h"
#include "libqml/items/video_item.h"

#include <QtQml>

namespace QML {

void registerItemTypes(const char* uri, int major, int minor)
{
    // Later calls return at once, even with another uri or version.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    // Repeats FutureImage's own registration, so these types are known before any such item
    // exists.
    qRegisterMetaType<ImageSource>("ImageSource");
    qRegisterMetaType<QSharedPointer<GlintClient::Future<QImage>>>("QSharedPointer<GlintClient::Future<QImage>>");

    qmlRegisterType<CenteredFlow>(uri, major, minor, "CenteredFlow");
    qmlRegisterType<FutureImage>(uri, major, minor, "FutureImage");
    qmlRegisterType<QML::QmlToolTip>(uri, major, minor, "ToolTip");
    qmlRegisterType<QML::VideoItem>(uri, major, minor, "Video");
    qmlRegisterType<QML::FullScreenVideo>(uri, major, minor, "FullScreenVideo");
    qmlRegisterType<TextSelectionFocusItem>(uri, major, minor, "TextSelectionFocusItem");
}

} // namespace QML
