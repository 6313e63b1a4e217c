#pragma once
// A survey job as the surveyor sees it before approving it.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/myjobs/myjobs_record_parts.h"

namespace myjobs::info_survey {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using PurpleUser = ContactUserT<ReplyTag>;
using FluffyUser = SurveyorUserT<ReplyTag>;
using DataContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, FluffyUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using History = shared::HistoryT<ReplyTag>;
using ChatRoom = ChatRoomT<ReplyTag>;

// No project keys and no `images`: a reply that carries them is read without them.
struct InfoSurvey : JobHeadT<ReplyTag> {
    QList<qb::Any> projectSurveys;
    std::optional<DataContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<qb::Any> engineers;
    QList<qb::Any> costs;
    QList<qb::Any> imageSurveys;
    QList<History> histories;
    QList<qb::Any> imageInstallations;
    QList<ChatRoom> chatRooms;
    static constexpr auto fields = std::tuple_cat(
        JobHeadT<ReplyTag>::fields,
        std::tuple{
            qb::field("project_surveys", &InfoSurvey::projectSurveys),
            qb::field("contact", &InfoSurvey::contact),
            qb::field("contact_address", &InfoSurvey::contactAddress),
            qb::field("surveyors", &InfoSurvey::surveyors),
            qb::field("engineers", &InfoSurvey::engineers),
            qb::field("costs", &InfoSurvey::costs),
            qb::field("image_surveys", &InfoSurvey::imageSurveys),
            qb::field("histories", &InfoSurvey::histories),
            qb::field("image_installations", &InfoSurvey::imageInstallations),
            qb::field("chat_rooms", &InfoSurvey::chatRooms)});
};

struct InfoSurveyResponseMyJobs : Envelope<InfoSurvey> {};

}  // namespace myjobs::info_survey

namespace myjobs {
using InfoSurvey = info_survey::InfoSurvey;
using InfoSurveyResponseMyJobs = info_survey::InfoSurveyResponseMyJobs;
}  // namespace myjobs
