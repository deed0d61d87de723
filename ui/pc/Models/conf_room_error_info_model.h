#pragma once

#include "Models/error_info_model.h"

namespace Models {

// The error banners of the conference-room window: only the four connectivity problems (network, calls, chat, and
// calls and chat together), each as one sentence that sends the user to the administrator.
class ConfRoomErrorInfoModel : public ErrorInfoModel
{
    Q_OBJECT

public:
    ConfRoomErrorInfoModel(Orbic::Sessions::SessionManagerBase* session,
                           Orbic::Actions::WebcollabEnabler* webcollabEnabler, bool combineXmppAndSip, QObject* parent);
    ~ConfRoomErrorInfoModel() override;

    // Sets the title of rows 0 to 3; other rows are left as they are.
    void fillTexts(ErrorInfoData& data) override;
    // Adds rows 0 to 3 only; every other row is dropped.
    void addData(const ErrorInfoData& data) override;
};

} // namespace Models
