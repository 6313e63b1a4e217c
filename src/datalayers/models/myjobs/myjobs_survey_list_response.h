/*
 * Defines a page of survey jobs: `Datum` extends the shared lead keys, `PagedList` holds the rows
 * with their paging, and `Envelope` wraps the page. The project keys of the detail record are
 * absent here.
 */
#pragma once
// One page of the survey jobs of the signed-in surveyor.
#include "datalayers/models/global/paged_list.h"
#include "datalayers/models/myjobs/myjobs_record_parts.h"

namespace myjobs::survey_list {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using PurpleUser = ContactUserT<ReplyTag>;
using FluffyUser = UntypedUserT<ReplyTag>;
using DatumContact = shared::ContactT<ReplyTag, PurpleUser>;
using SurveyorContact = shared::ContactT<ReplyTag, FluffyUser>;
using ContactAddress = shared::ContactAddressT<ReplyTag>;
using Surveyor = shared::SurveyorT<ReplyTag, SurveyorContact>;
using History = shared::HistoryT<ReplyTag>;

// One survey job.
struct Datum : JobHeadT<ReplyTag> {
    // Optional, so a row without a contact is possible and has to be handled when listing.
    std::optional<DatumContact> contact;
    std::optional<ContactAddress> contactAddress;
    QList<Surveyor> surveyors;
    // Raw values, unlike the typed engineers of the installation list.
    QList<qb::Any> engineers;
    QList<qb::Any> images;
    QList<History> histories;
    QList<qb::Any> imageSurveys;
    // Gives 43 plus 7, or 50 entries. Without this declaration `Datum::fields` would name the
    // head's table and miss the seven keys above.
    static constexpr auto fields = std::tuple_cat(
        JobHeadT<ReplyTag>::fields,
        std::tuple{
            qb::field("contact", &Datum::contact),
            qb::field("contact_address", &Datum::contactAddress),
            qb::field("surveyors", &Datum::surveyors),
            qb::field("engineers", &Datum::engineers),
            qb::field("images", &Datum::images),
            qb::field("histories", &Datum::histories),
            qb::field("image_surveys", &Datum::imageSurveys)});
};

using Links = PageLinks;
using Meta = PageMeta;
using Link = PageLink;
using Data = PagedList<Datum>;

// `Datum` stays inside the nested namespace because the installation list has one too; only this
// response name is exported.
struct MyJobsSurveyListResponse : Envelope<Data> {};

}  // namespace myjobs::survey_list

namespace myjobs {
using MyJobsSurveyListResponse = survey_list::MyJobsSurveyListResponse;
}  // namespace myjobs
