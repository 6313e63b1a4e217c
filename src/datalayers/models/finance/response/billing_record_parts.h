/*
 * Pairs C++ members with JSON keys through static `fields` tuples, and adds a list type that reads
 * its rows with its own code. A tag is no member's own type: it is only handed on to nested and
 * base parts, and it makes each reply's instantiation a separate type. The head templates can
 * serve as bases: a deriving record adds its members and joins both tuples, as ContractT does with
 * ContractHeadT. Kinds that vary between replies come in as type parameters, so OptText holds a
 * key to text while qb::Any lets other values through.
 */
#pragma once
// Parts that several billing replies carry with the same keys: the billed project with its
// contact address, a contract's head, an item's billing item, a bank account's keys, an
// invoice's head and line, a payment picture. Each is a template over the reply's own tag (and
// the kinds on which the replies differ), so every reply keeps types of its own.
#include "datalayers/models/global/precise_date_time.h"
#include "datalayers/models/global/project_record_parts.h"
#include "platform/record.h"

namespace finance {

using OptText = std::optional<QString>;
using OptInt = std::optional<qint64>;
using OptBool = std::optional<bool>;
// A billing date-time (a payment date, a bank account's stamps): microseconds and zone kept.
using OptStamp = std::optional<shared::PreciseDateTime>;

// The rows of a page that may come as a JSON object too: its values, in the object's key order,
// are the rows (its keys are dropped). Missing or null: no rows.
template <class Row>
struct RowsOrObject : QList<Row> {
    // Reads both shapes with one loop: `[a, b]` and `{"3": a, "5": b}` each give the two rows a
    // and b. Returns false on any other shape or on the first row that cannot be read.
    static bool readJson(const qb::Json& j, RowsOrObject& out) {
        // Cleared before any check, so rows from an earlier read do not survive a null or a failed
        // read.
        out.clear();
        // Must come before the shape test below, which would otherwise reject null as neither
        // array nor object.
        if (j.is_null()) return true;
        if (!j.is_array() && !j.is_object()) return false;
        // QList counts in signed qsizetype while the JSON size is unsigned, hence the cast. For an
        // object the size is its number of keys, which is also the number of rows.
        out.reserve(qsizetype(j.size()));
        // Iterating an object this way visits its values, so the body needs no separate branch for
        // the two shapes.
        for (const auto& item : j) {
            // A fresh row on each pass keeps a value of one row from showing up in the next when
            // the next lacks that key.
            Row row{};
            // One bad row fails the whole read. The rows before it stay in `out`: if the third of
            // five is bad, two remain, so a caller must go by the return value and not by the
            // list.
            if (!qb::detail::readScalar(item, row)) return false;
            out.push_back(std::move(row));
        }
        return true;
    }
    // Written as a plain list whichever shape was read, so an object does not come back as an
    // object. The cast to the base hands over the rows as an ordinary QList instead of as this
    // type.
    qb::Json writeJson() const { return qb::detail::writeValue(static_cast<const QList<Row>&>(*this)); }
};

// The contact address of a billed project.
template <class Tag>
struct ContactAddressT {
    OptText id;
    OptText contactId;
    OptText name;
    OptText address;
    // Coordinates are held as text, so their digits are not rounded through a floating-point type;
    // code that calculates with them must parse them first and allow for an absent value.
    OptText latitude;
    OptText longitude;
    OptText pic;
    OptText phone;
    OptText areal;
    OptText harvest;
    // Has three states: absent, false and true. Testing the optional itself only tells whether a
    // value is present, so a present false still passes `if (favorite)`.
    OptBool favorite;
    OptText notes;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText userId;
    // This tuple is the only place in the struct that ties members to JSON keys, so a new member
    // needs an entry here as well. The key is spelled out because it differs from the member's
    // name, as with `contact_id` and `contactId`.
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContactAddressT::id),
        qb::field("contact_id", &ContactAddressT::contactId),
        qb::field("name", &ContactAddressT::name),
        qb::field("address", &ContactAddressT::address),
        qb::field("latitude", &ContactAddressT::latitude),
        qb::field("longitude", &ContactAddressT::longitude),
        qb::field("pic", &ContactAddressT::pic),
        qb::field("phone", &ContactAddressT::phone),
        qb::field("areal", &ContactAddressT::areal),
        qb::field("harvest", &ContactAddressT::harvest),
        qb::field("favorite", &ContactAddressT::favorite),
        qb::field("notes", &ContactAddressT::notes),
        qb::field("created_by", &ContactAddressT::createdBy),
        qb::field("updated_by", &ContactAddressT::updatedBy),
        qb::field("created_at", &ContactAddressT::createdAt),
        qb::field("updated_at", &ContactAddressT::updatedAt),
        qb::field("user_id", &ContactAddressT::userId)};
};

// The billed project: the 43 keys every lead, bid and project record starts with, then its own.
template <class Tag>
struct ProjectT : shared::RecordHeadT<Tag, OptText> {
    OptText projectName;
    OptText projectDate;
    OptText projectType;
    OptBool hasSystemData;
    OptText projectStatus;
    // An amount held as text; it must be parsed before it is compared or added, since text order
    // puts "900" after "1000".
    OptText estimatedMonthlyBill;
    OptText leadType;
    OptText capacity;
    OptText groupId;
    OptBool projectSingle;
    // Takes any kind of value, so code that uses it must check what it holds before treating it as
    // text or as a record.
    qb::Any projectSub;
    OptText storageCapacity;
    qb::Any contractNo;
    qb::Any systemType;
    // The list is fixed but its elements are not: each entry may be of a different kind.
    QList<qb::Any> projectSurveys;
    // Built with the same tag as the project, so the address type also belongs to that one reply.
    std::optional<ContactAddressT<Tag>> contactAddress;
    // This `fields` hides the one inherited from the head. Without the join, the head's keys would
    // drop out of the project's mapping although its members are still there.
    static constexpr auto fields = std::tuple_cat(
        shared::RecordHeadT<Tag, OptText>::fields,
        std::tuple{
            qb::field("project_name", &ProjectT::projectName),
            qb::field("project_date", &ProjectT::projectDate),
            qb::field("project_type", &ProjectT::projectType),
            qb::field("has_system_data", &ProjectT::hasSystemData),
            qb::field("project_status", &ProjectT::projectStatus),
            qb::field("estimated_monthly_bill", &ProjectT::estimatedMonthlyBill),
            qb::field("lead_type", &ProjectT::leadType),
            qb::field("capacity", &ProjectT::capacity),
            qb::field("group_id", &ProjectT::groupId),
            qb::field("project_single", &ProjectT::projectSingle),
            qb::field("project_sub", &ProjectT::projectSub),
            qb::field("storage_capacity", &ProjectT::storageCapacity),
            qb::field("contract_no", &ProjectT::contractNo),
            qb::field("system_type", &ProjectT::systemType),
            qb::field("project_surveys", &ProjectT::projectSurveys),
            qb::field("contact_address", &ProjectT::contactAddress)});
};

// The billing item of the reference table that a contract item or an invoice line refers to.
template <class Tag, class Desc, class UpdatedBy>
struct BillingItemT {
    OptText id;
    OptText billingItemCategoryId;
    OptText name;
    // The kind is the reply's choice; ContractItemT picks OptText both for this and for
    // `updated_by`.
    Desc desc;
    OptText createdBy;
    UpdatedBy updatedBy;
    OptText createdAt;
    OptText updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &BillingItemT::id),
        qb::field("billing_item_category_id", &BillingItemT::billingItemCategoryId),
        qb::field("name", &BillingItemT::name),
        qb::field("desc", &BillingItemT::desc),
        qb::field("created_by", &BillingItemT::createdBy),
        qb::field("updated_by", &BillingItemT::updatedBy),
        qb::field("created_at", &BillingItemT::createdAt),
        qb::field("updated_at", &BillingItemT::updatedAt)};
};

// A harvest or maintenance item of a contract.
template <class Tag>
struct ContractItemT {
    OptText id;
    OptText projectId;
    OptText billingProjectContractId;
    // The id stands beside the nested `item`, which has an id of its own; nothing here keeps the
    // two equal.
    OptText billingItemId;
    // Quantity, price and amount are separate texts. The amount is stored as given and not worked
    // out from the other two, so changing one leaves the others as they were.
    OptText qty;
    OptText unit;
    OptText price;
    OptText amount;
    OptText type;
    OptText createdBy;
    OptText updatedBy;
    OptText createdAt;
    OptText updatedAt;
    // Optional, so check it before reading the item's name or description.
    std::optional<BillingItemT<Tag, OptText, OptText>> item;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContractItemT::id),
        qb::field("project_id", &ContractItemT::projectId),
        qb::field("billing_project_contract_id", &ContractItemT::billingProjectContractId),
        qb::field("billing_item_id", &ContractItemT::billingItemId),
        qb::field("qty", &ContractItemT::qty),
        qb::field("unit", &ContractItemT::unit),
        qb::field("price", &ContractItemT::price),
        qb::field("amount", &ContractItemT::amount),
        qb::field("type", &ContractItemT::type),
        qb::field("created_by", &ContractItemT::createdBy),
        qb::field("updated_by", &ContractItemT::updatedBy),
        qb::field("created_at", &ContractItemT::createdAt),
        qb::field("updated_at", &ContractItemT::updatedAt),
        qb::field("item", &ContractItemT::item)};
};

// The fourteen keys a contract starts with; an invoice's contract is only these.
template <class Tag, class UpdatedBy>
struct ContractHeadT {
    OptText id;
    OptText projectId;
    OptText number;
    // The contract's dates are plain text without a format check, unlike OptStamp, which parses
    // its value.
    OptText contractDate;
    OptText startDate;
    OptText endDate;
    OptText plnPrice;
    // Discount and VAT are whole numbers while the price above is text, so a calculation that
    // mixes them must convert the price first.
    OptInt discount;
    OptInt vat;
    OptText createdBy;
    // A parameter because replies differ here: ContractT passes OptText, the invoice list passes
    // qb::Any.
    UpdatedBy updatedBy;
    OptText createdAt;
    OptText updatedAt;
    qb::Any status;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ContractHeadT::id),
        qb::field("project_id", &ContractHeadT::projectId),
        qb::field("number", &ContractHeadT::number),
        qb::field("contract_date", &ContractHeadT::contractDate),
        qb::field("start_date", &ContractHeadT::startDate),
        qb::field("end_date", &ContractHeadT::endDate),
        qb::field("pln_price", &ContractHeadT::plnPrice),
        qb::field("discount", &ContractHeadT::discount),
        qb::field("vat", &ContractHeadT::vat),
        qb::field("created_by", &ContractHeadT::createdBy),
        qb::field("updated_by", &ContractHeadT::updatedBy),
        qb::field("created_at", &ContractHeadT::createdAt),
        qb::field("updated_at", &ContractHeadT::updatedAt),
        qb::field("status", &ContractHeadT::status)};
};

// A contract of a contract reply: the head, its items and its project.
template <class Tag>
struct ContractT : ContractHeadT<Tag, OptText> {
    // A plain list and not an optional, so the member alone cannot tell a missing `items` from an
    // empty one.
    QList<ContractItemT<Tag>> items;
    std::optional<ProjectT<Tag>> project;
    // Joins the head's keys with the two added here; listing only the new ones would hide the
    // head's mapping.
    static constexpr auto fields = std::tuple_cat(
        ContractHeadT<Tag, OptText>::fields,
        std::tuple{qb::field("items", &ContractT::items), qb::field("project", &ContractT::project)});
};

// The eleven keys of a bank account of the settings' table; the replies differ in how loosely
// they take `desc` and `updated_by`, and whether the two stamps are date-times.
template <class Tag, class Desc, class UpdatedBy, class Stamp>
struct BankT {
    OptText id;
    OptText provider;
    OptText branch;
    OptText name;
    OptText number;
    OptText status;
    // Separate parameters for `desc` and `updated_by` let a reply loosen one without the other.
    Desc desc;
    OptText createdBy;
    UpdatedBy updatedBy;
    // One parameter serves both stamps, so they are of the same kind within a reply: both text, or
    // both OptStamp.
    Stamp createdAt;
    Stamp updatedAt;
    static constexpr auto fields = std::tuple{
        qb::field("id", &BankT::id),
        qb::field("provider", &BankT::provider),
        qb::field("branch", &BankT::branch),
        qb::field("name", &BankT::name),
        qb::field("number", &BankT::number),
        qb::field("status", &BankT::status),
        qb::field("desc", &BankT::desc),
        qb::field("created_by", &BankT::createdBy),
        qb::field("updated_by", &BankT::updatedBy),
        qb::field("created_at", &BankT::createdAt),
        qb::field("updated_at", &BankT::updatedAt)};
};

// The seventeen keys an invoice starts with, up to `updated_at`.
template <class Tag, class ContractId, class UpdatedBy>
struct InvoiceHeadT {
    OptText id;
    OptText projectId;
    // The invoice list passes OptText here; as a parameter, the kind can be loosened without
    // touching the other keys.
    ContractId billingProjectContractId;
    OptText number;
    OptText date;
    OptText dueDate;
    // The percentage is an integer, while the resulting `vat_amount` is text.
    OptInt vatPercent;
    OptText plnPrice;
    OptInt discount;
    // Subtotal, VAT amount and total are carried as received; nothing here recomputes them when a
    // line, the discount or the percentage changes.
    OptText subTotal;
    OptText vatAmount;
    OptText total;
    OptText status;
    OptText createdBy;
    UpdatedBy updatedBy;
    OptText createdAt;
    OptText updatedAt;
    // A type that derives from this head must join this tuple into its own `fields`, as the
    // invoice list's Datum does.
    static constexpr auto fields = std::tuple{
        qb::field("id", &InvoiceHeadT::id),
        qb::field("project_id", &InvoiceHeadT::projectId),
        qb::field("billing_project_contract_id", &InvoiceHeadT::billingProjectContractId),
        qb::field("number", &InvoiceHeadT::number),
        qb::field("date", &InvoiceHeadT::date),
        qb::field("due_date", &InvoiceHeadT::dueDate),
        qb::field("vat_percent", &InvoiceHeadT::vatPercent),
        qb::field("pln_price", &InvoiceHeadT::plnPrice),
        qb::field("discount", &InvoiceHeadT::discount),
        qb::field("sub_total", &InvoiceHeadT::subTotal),
        qb::field("vat_amount", &InvoiceHeadT::vatAmount),
        qb::field("total", &InvoiceHeadT::total),
        qb::field("status", &InvoiceHeadT::status),
        qb::field("created_by", &InvoiceHeadT::createdBy),
        qb::field("updated_by", &InvoiceHeadT::updatedBy),
        qb::field("created_at", &InvoiceHeadT::createdAt),
        qb::field("updated_at", &InvoiceHeadT::updatedAt)};
};

// The thirteen keys an invoice line starts with, up to `updated_at`.
template <class Tag, class UpdatedBy>
struct InvoiceLineHeadT {
    OptText id;
    OptText projectId;
    OptText billingProjectInvoiceId;
    OptText billingItemId;
    // The line holds a name of its own beside the item's id, so it can be shown without the nested
    // item; the two names are not compared here.
    OptText billingItemName;
    OptText qty;
    OptText unit;
    OptText price;
    OptText amount;
    OptText createdBy;
    UpdatedBy updatedBy;
    OptText createdAt;
    OptText updatedAt;
    // ItemElement in the invoice list appends `item` to this tuple, which works because the tuple
    // is a compile-time constant.
    static constexpr auto fields = std::tuple{
        qb::field("id", &InvoiceLineHeadT::id),
        qb::field("project_id", &InvoiceLineHeadT::projectId),
        qb::field("billing_project_invoice_id", &InvoiceLineHeadT::billingProjectInvoiceId),
        qb::field("billing_item_id", &InvoiceLineHeadT::billingItemId),
        qb::field("billing_item_name", &InvoiceLineHeadT::billingItemName),
        qb::field("qty", &InvoiceLineHeadT::qty),
        qb::field("unit", &InvoiceLineHeadT::unit),
        qb::field("price", &InvoiceLineHeadT::price),
        qb::field("amount", &InvoiceLineHeadT::amount),
        qb::field("created_by", &InvoiceLineHeadT::createdBy),
        qb::field("updated_by", &InvoiceLineHeadT::updatedBy),
        qb::field("created_at", &InvoiceLineHeadT::createdAt),
        qb::field("updated_at", &InvoiceLineHeadT::updatedAt)};
};

// A payment picture of an invoice.
template <class Tag>
struct PaymentImageT {
    OptText id;
    OptText projectId;
    OptText type;
    OptText category;
    OptText image;
    OptText createdBy;
    // Fixed as qb::Any and not a parameter, so every reply that uses this picture accepts the same
    // loose kind.
    qb::Any updatedBy;
    OptText createdAt;
    OptText updatedAt;
    OptText desc;
    // This and the next three keys take any value, so none can be used as text without a check.
    qb::Any projectConnectionId;
    qb::Any buildingId;
    qb::Any calculationId;
    qb::Any categorySub;
    // Plain text, whereas the `date` of a Payment in the invoice list is an OptStamp.
    OptText date;
    // The key is `invoice_id`, not the `billing_project_invoice_id` that payments and invoice
    // lines use.
    OptText invoiceId;
    OptText extension;
    static constexpr auto fields = std::tuple{
        qb::field("id", &PaymentImageT::id),
        qb::field("project_id", &PaymentImageT::projectId),
        qb::field("type", &PaymentImageT::type),
        qb::field("category", &PaymentImageT::category),
        qb::field("image", &PaymentImageT::image),
        qb::field("created_by", &PaymentImageT::createdBy),
        qb::field("updated_by", &PaymentImageT::updatedBy),
        qb::field("created_at", &PaymentImageT::createdAt),
        qb::field("updated_at", &PaymentImageT::updatedAt),
        qb::field("desc", &PaymentImageT::desc),
        qb::field("project_connection_id", &PaymentImageT::projectConnectionId),
        qb::field("building_id", &PaymentImageT::buildingId),
        qb::field("calculation_id", &PaymentImageT::calculationId),
        qb::field("category_sub", &PaymentImageT::categorySub),
        qb::field("date", &PaymentImageT::date),
        qb::field("invoice_id", &PaymentImageT::invoiceId),
        qb::field("extension", &PaymentImageT::extension)};
};

}  // namespace finance
