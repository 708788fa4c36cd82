#pragma once

#include "tracking/register_entry.h"
#include "tracking/register_print.h"
#include "tracking/resolution_register.h"

#include <QList>
#include <QString>
#include <QStringList>

// What sets one register of the tracking screens apart from another (the defects, the
// change requests): its table and columns, the boxes of an entry with their captions,
// the checks of an entry, the stages whose progress it counts and the register it
// prints. One screen (tracking::RegisterScreen) and one store (tracking::RegisterStore)
// serve every register from its description; a new register is a new description.
namespace tracking {

// How a field is entered.
enum class Input
{
    Line,         // a one-line text box
    LongText,     // a multi-line text box, on a row of its own
    EditableList, // a list that also takes a text typed in it
    List,         // a list to choose from
    Date,         // a date, stored as ISO text
};

// Where the entries of a list field come from, and when they are read.
enum class Choices
{
    None,
    // The work breakdown modules of the chosen project, in place of the previous ones.
    Modules,
    // The same, added to those of the projects chosen before, each once.
    ModulesOfEveryProject,
    // The phases of the chosen project's type, the first selected; choosing a phase
    // lists its tasks in the field of Choices::Tasks.
    Phases,
    // The tasks of the chosen phase, the first selected.
    Tasks,
    // The rows of `choicesTable`, read once as the screen opens and shown in
    // alphabetical order (letter case ignored); the first is selected.
    Reference,
    // The rows of `choicesTable` in stored order, appended again each time a project
    // is chosen; the first is selected while nothing is.
    ReferenceForEveryProject,
};

// One field of an entry: its stored column and the box it is entered in. The boxes
// fill the entry's grid two to a row in the order of the fields, which is also the
// tab order; a long text takes a row of its own. After a save the text boxes are
// emptied, while lists and dates keep their value for the next entry.
struct RegisterField
{
    QString column;  // the stored column
    QString box;     // the object name of the box
    QString label;   // the object name of its caption
    QString caption; // the caption's text
    Input input = Input::Line;
    int typingLimit = 0; // characters that can be typed; 0 for no limit
    bool selectsAllOnFocus = false;
    QString toolTip = {};
    Choices choices = Choices::None;
    QString choicesTable = {};  // for Choices::Reference...
    QString choicesColumn = {}; // ... and Choices::ReferenceForEveryProject
};

// A column of the list of entries, after the running number.
struct ListColumn
{
    QString heading;
    int field; // index into RegisterDescription::fields
};

// One kind of work on an entry (analysis, fixing, ...): the summary counts it by its
// scheduled start and its actual end; the printed register shows who is allocated to
// it and when it ended.
struct RegisterStage
{
    QString name;
    QString scheduledStart; // column
    QString actualEnd;      // column
    QString allocatedTo;    // column of the employee id; empty where the register leaves
                            // the stage out of print
};

struct RegisterDescription
{
    // The form.
    QString formName;       // the screen's object name
    QString title;          // window title
    QString labelsKey;      // key of the screen in the label customisation
    QString summaryCaption; // over the summary
    QString countedHeading; // heading of the summary's count of entries
    QString entryTitle;     // title of the entry's group
    QString entryNoun;      // what an entry is, as "Saved: ..." names it
    QString listCaption;    // over the list of entries
    QString printCaption;   // the print button
    // A list whose caption is hidden is named by `listName`; the hidden caption then
    // shares its row with a hidden, disabled filter holding `hiddenListFilter`.
    QString listName = {};
    QStringList hiddenListFilter = {};
    // The percentage completed shown when nothing is counted.
    QString noneCompleted = {};
    // Shown when an entry opened for correction was deleted before Save.
    QString goneMessage = {};

    // The table, and what an entry stores and shows.
    QString table;
    QString keyColumn;     // the integer key that finds an entry
    QString projectColumn; // the project an entry belongs to
    QList<RegisterField> fields;
    int descriptionField = -1; // a Null description leaves its box as it is when opened
    QList<ListColumn> listColumns;
    QList<EntryCheck> checks; // in the order they are made

    // Progress and the printed register.
    QList<RegisterStage> stages; // summary rows, in order
    // The columns printed as module, item, reported by and reported on, in that order;
    // then each stage with an `allocatedTo` column (three of them).
    QStringList printedColumns;
    RegisterLine (*printedLine)(const ResolutionRecord&, const EmployeeNames&) = nullptr;
    QString reportTemplate;
};

// The fields every register shares, in the boxes of the same name on every register.
// The module of the work breakdown an entry is reported against ("Module Name", an
// editable list), and its checks: not blank, and at most kModuleLength characters.
inline constexpr int kModuleLength = 50;
RegisterField moduleField(const QString& column, Choices choices);
QList<EntryCheck> moduleChecks(int field);
// What the entry is about, up to 150 characters typed (a Line or a LongText).
RegisterField descriptionTextField(const QString& column, const QString& caption, Input input);
// Who reported the entry, up to 50 characters typed, and when.
RegisterField reporterField(const QString& column, const QString& caption);
RegisterField reportDateField(const QString& column, const QString& caption);

} // namespace tracking
