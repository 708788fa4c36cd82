/*
 * Builds the description of the defect register that the generic register code works from: its
 * table and key columns, the fields of a defect with their boxes, labels, typing limits and choice
 * lists, the list columns, the checks run before storing, four progress stages and what the
 * printed register shows. fields() returns the fields in the order of the Field enum, and
 * describe() names fields by those enum values, so the two must change together. defectRegister()
 * builds the description on its first call and returns the same object after that.
 */
#include "tracking/defects_register.h"

namespace tracking {
namespace {

// Positions in the list that fields() returns. listColumns, checks and descriptionField name
// fields by these values, so the enum and the list must stay in the same order.
enum Field
{
    Module,
    Component,
    Type,
    Description,
    Phase,
    Task,
    ReportedBy,
    ReportedOn
};

// Fields in Field order. The component box takes 50 characters and selects its text on focus.
// Component types come from the foc_pm_comp_type column of tocsz_comp_types. Phase and task are
// lists drawn from the phase and task choices, and the defect description is a single line.
QList<RegisterField> fields()
{
    return {
        moduleField("focbm_module", Choices::Modules),
        {.column = "focbm_componentname",
         .box = "txt_comp_name",
         .label = "lbl_comp_name",
         .caption = "Component Name",
         .typingLimit = 50,
         .selectsAllOnFocus = true},
        {.column = "focbm_com_type",
         .box = "cmb_comp_type",
         .label = "lbl_comp_type",
         .caption = "Component Type",
         .input = Input::List,
         .choices = Choices::Reference,
         .choicesTable = "tocsz_comp_types",
         .choicesColumn = "foc_pm_comp_type"},
        descriptionTextField("foc_bm_bug_desc", "Defect Description", Input::Line),
        {.column = "focbm_com_phase",
         .box = "cmb_phase",
         .label = "lbl_phase",
         .caption = "Phase",
         .input = Input::List,
         .toolTip = "Phase in which the defect is unearthed",
         .choices = Choices::Phases},
        {.column = "focbm_com_task",
         .box = "cmb_task",
         .label = "lbl_task",
         .caption = "Task",
         .input = Input::List,
         .choices = Choices::Tasks},
        reporterField("focbm_reportedby", "Defect Reported By"),
        reportDateField("focbm_reportingdate", "Reported on"),
    };
}

// There are no checks for phase or task, so a defect can be stored without them. The stages are in
// summary-row order, and Review gives an empty column where the other stages name a column of
// tocbm_bug. The list filter, list name and none-completed text are left at their defaults here.
RegisterDescription describe()
{
    return {
        .formName = "frm_def_summary",
        .title = "Defect Manager-Summary",
        .labelsKey = "def summary",
        .summaryCaption = "Defect Summary",
        .countedHeading = "Reported",
        .entryTitle = "Report Defects",
        .entryNoun = "the defect",
        .listCaption = "Total List of Defects Reported",
        .printCaption = "Print Defect Register",
        .goneMessage = "The defect opened for correction no longer exists. Nothing was stored.",
        .table = "tocbm_bug",
        .keyColumn = "focbm_id",
        .projectColumn = "focbm_projectid",
        .fields = fields(),
        .descriptionField = Description,
        .listColumns = {{"Module", Module},
                        {"Component", Component},
                        {"Component Type", Type},
                        {"Defect Description", Description},
                        {"Reported By", ReportedBy},
                        {"Reported on", ReportedOn},
                        {"Phase", Phase},
                        {"Task", Task}},
        .checks = moduleChecks(Module) +
                  QList<EntryCheck>{
                      EntryCheck::blank(Component, "Component Name is blank"),
                      EntryCheck::blank(Description, "Defect Description is blank"),
                      EntryCheck::blank(ReportedBy, "Reported By is blank"),
                      EntryCheck::blank(Type, "Component Type is blank"),
                  },
        .stages = {{"Analysis", "focbm_analyzed_sch_startdate", "focbm_analyzed_act_enddate",
                    "focbm_analyzed_empid"},
                   {"Fixing", "focbm_fixed_sch_startdate", "focbm_fixed_act_enddate",
                    "focbm_fixed_empid"},
                   {"Review", "focbm_review_sch_startdate", "focbm_review_act_enddate", ""},
                   {"Testing", "focbm_unittesting_sch_startdate", "focbm_unittesting_act_enddate",
                    "focbm_unittesting_empid"}},
        .printedColumns = {"focbm_module", "focbm_componentname", "focbm_reportedby",
                           "focbm_reportingdate"},
        .printedLine = &defectLine,
        .reportTemplate = "rpt_def_all.rpt",
    };
}

} // namespace

const RegisterDescription& defectRegister()
{
    // A function-local static is built once, on the first call, with thread-safe initialization.
    // Every later call returns the same object, so a reference that a caller keeps stays valid.
    static const RegisterDescription description = describe();
    return description;
}

} // namespace tracking
