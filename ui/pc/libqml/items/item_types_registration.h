#pragma once

namespace QML {

// Registers the layout, image, tool-tip, video and focus items under the given module (the program's "Velloro"
// 2.0): CenteredFlow, FutureImage, ToolTip, Video, FullScreenVideo, TextSelectionFocusItem, and the types their
// slots and signals carry. Runs once; later calls do nothing.
void registerItemTypes(const char* uri, int major, int minor);

} // namespace QML
