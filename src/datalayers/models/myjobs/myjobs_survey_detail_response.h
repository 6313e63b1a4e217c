/*
 * Defines the single-job survey record by adding contact, surveyors, pictures, history and chat
 * rooms to the shared lead and project keys. The aliases bind the shared templates to this reply's
 * tag, and `Envelope` wraps the finished record. The outer namespace then re-exports the two names
 * that other code needs.
 */
#pragma once
// The full record of a survey job, once the signed-in surveyor has approved it.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/myjobs/myjobs_record_parts.h"

namespace myjobs::survey_detail {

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

// Pictures are left as raw values in both lists here, whereas the installation detail gives
// "image_surveys" a typed record.
struct DataSurvey : JobProjectHeadT<ReplyTag> {
    std::optional<DataContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    QList<qb::Any> images;
    QList<History> histories;
    QList<qb::Any> imageSurveys;
    QList<ChatRoom> chatRooms;
    // Joins 50 inherited entries to 7 of its own, 57 in all.
    static constexpr auto fields = std::tuple_cat(
        JobProjectHeadT<ReplyTag>::fields,
        std::tuple{
            qb::field("contact", &DataSurvey::contact),
            qb::field("contact_address", &DataSurvey::contactAddress),
            qb::field("surveyors", &DataSurvey::surveyors),
            qb::field("images", &DataSurvey::images),
            qb::field("histories", &DataSurvey::histories),
            qb::field("image_surveys", &DataSurvey::imageSurveys),
            qb::field("chat_rooms", &DataSurvey::chatRooms)});
};

// A struct and not an alias, so it can be forward declared.
struct MyJobsSurveyDetailResponse : Envelope<DataSurvey> {};

}  // namespace myjobs::survey_detail

namespace myjobs {
using DataSurvey = survey_detail::DataSurvey;
using MyJobsSurveyDetailResponse = survey_detail::MyJobsSurveyDetailResponse;
}  // namespace myjobs
