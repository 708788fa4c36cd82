/*
 * Builds the description of the change request register that the generic register code works from:
 * its table and key columns, the fields of an entry with their boxes, labels, typing limits and
 * choice lists, the list columns, the checks run before storing, three progress stages and what
 * the printed register shows. fields() returns the fields in the order of the Field enum, and
 * describe() refers to fields by those enum values, so the two must change together.
 * changeRegister() builds the description on its first call and returns the same object after
 * that.
 */
#include "tracking/changes_register.h"

namespace tracking {
namespace {

// Positions in the list that fields() returns. listColumns, checks and descriptionField name
// fields by these values, so reordering the enum or the list without the other points them at the
// wrong field.
enum Field
{
    RequestId,
    Module,
    RequestedBy,
    RequestedOn,
    Category,
    Description
};

// Fields in Field order. The id box takes at most 50 characters. The category list takes its
// choices from the foccm_chm_category column of toccm_chmcategory. The module and category choices
// are the kinds that span every project, unlike the per-project kinds the defect register uses.
QList<RegisterField> fields()
{
    return {
        {.column = "focm_chm_id",
         .box = "txt_chmid",
         .label = "lbl_chmid",
         .caption = "Change Request Id",
         .typingLimit = 50,
         .toolTip = "Change Request Id"},
        moduleField("foccm_module", Choices::ModulesOfEveryProject),
        reporterField("foccm_reportedby", "Change Requested  By"),
        reportDateField("foccm_reportingdate", "Requested on"),
        {.column = "foccm_chmcategory",
         .box = "cmb_cats",
         .label = "lbl_cats",
         .caption = "Change Category",
         .input = Input::List,
         .choices = Choices::ReferenceForEveryProject,
         .choicesTable = "toccm_chmcategory",
         .choicesColumn = "foccm_chm_category"},
        descriptionTextField("focm_chm_desc", "Change Request  Description", Input::LongText),
    };
}

// The checks run the module checks first, then the blank checks in the order listed here. The list
// columns show the fields in a different order from the entry fields. The stages list is in the
// order of the summary rows, and each stage gives its name and three columns of toccm_chgmgr.
RegisterDescription describe()
{
    return {
        .formName = "frm_chm_summary",
        .title = "Change Manager - Summary",
        .labelsKey = "chm summary",
        .summaryCaption = "Change Request Summary",
        .countedHeading = "Raised",
        .entryTitle = "Define Change Request",
        .entryNoun = "the change request",
        .listCaption = "Total List of Change Requests",
        .printCaption = "Print Change Request Register",
        .listName = "Change Requests",
        .hiddenListFilter = {"Analysis", "Fixing", "Review", "Testing"},
        .noneCompleted = " ",
        .goneMessage =
            "The change request opened for editing no longer exists. Nothing was stored.",
        .table = "toccm_chgmgr",
        .keyColumn = "foccm_id",
        .projectColumn = "foccm_project_id",
        .fields = fields(),
        .descriptionField = Description,
        .listColumns = {{"CR Id", RequestId},
                        {"Module", Module},
                        {"Change Description", Description},
                        {"Requested By", RequestedBy},
                        {"Requested on", RequestedOn},
                        {"Category", Category}},
        .checks = moduleChecks(Module) +
                  QList<EntryCheck>{
                      EntryCheck::blank(RequestId, "Change Request Id is blank"),
                      EntryCheck::blank(Description, "Change Request Description is blank"),
                      EntryCheck::blank(RequestedBy, "Change Requested By is blank"),
                      EntryCheck::blank(Category, "Change Category is blank"),
                  },
        .stages = {{"Analysis", "foccm_analyzed_est_stdate", "foccm_analyzed_act_enddate",
                    "foccm_analyzedby"},
                   {"Fixing", "foccm_fixed_estt_stdate", "foccm_fixed_act_enddate",
                    "foccm_fixedby"},
                   {"Testing", "foccm_Test_est_stdt", "foccm_Test_act_enddt", "foccm_chmtestedby"}},
        .printedColumns = {"foccm_module", "focm_chm_desc", "foccm_reportedby",
                           "foccm_reportingdate"},
        .printedLine = &changeLine,
        .reportTemplate = "rpt_chm_all.rpt",
    };
}

} // namespace

const RegisterDescription& changeRegister()
{
    // A function-local static is built once, on the first call, and C++ makes that first
    // initialization thread-safe. Every later call returns the same object, so a reference that a
    // caller keeps stays valid for the life of the program.
    static const RegisterDescription description = describe();
    return description;
}

} // namespace tracking
