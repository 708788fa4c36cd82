-- Veltrano report database (drkreps): staging tables that the report templates read.

-- one row per project: technique, size, effort and equivalent FP, rebuilt by each refresh
CREATE TABLE IF NOT EXISTS report_estimationdata (
    focsz_prjid    TEXT COLLATE NOCASE,
    focsz_prjname  TEXT COLLATE NOCASE,
    focsz_tech     TEXT COLLATE NOCASE,
    foc_sz_equi_fp REAL,
    focsz_size     REAL,
    focsz_pd       REAL
);

-- the generation of the main database's refresh this staging was made by
CREATE TABLE IF NOT EXISTS report_estimationstate (
    generation TEXT
);

-- lines of the software test units report being printed
CREATE TABLE IF NOT EXISTS tocsz_tstptrep (
    field1 TEXT COLLATE NOCASE,
    field2 TEXT COLLATE NOCASE,
    field3 REAL
);

-- lines of the tracking report being printed (work breakdown, defects, changes, metrics),
-- in the order of `seq`, the order they were added
CREATE TABLE IF NOT EXISTS tbl_prj_status (
    seq     INTEGER PRIMARY KEY,
    field1  TEXT COLLATE NOCASE,
    field2  TEXT COLLATE NOCASE,
    field3  TEXT COLLATE NOCASE,
    field4  TEXT COLLATE NOCASE,
    field5  TEXT COLLATE NOCASE,
    field6  TEXT COLLATE NOCASE,
    field7  TEXT COLLATE NOCASE,
    field8  TEXT COLLATE NOCASE,
    field9  TEXT COLLATE NOCASE,
    field10 TEXT COLLATE NOCASE
);

-- the schedule being printed: the project (one row), its phases and activities in the
-- order of `seq`, and the columns of its chart. A bar covers the columns from
-- first_period to last_period (counted from 0); a milestone takes no day.
CREATE TABLE IF NOT EXISTS report_schedule (
    project_id   TEXT COLLATE NOCASE,
    project_name TEXT COLLATE NOCASE,
    start_date   TEXT COLLATE NOCASE,
    analysts     INTEGER,
    programmers  INTEGER,
    total_pd     REAL,
    period       TEXT COLLATE NOCASE
);

CREATE TABLE IF NOT EXISTS report_schedule_rows (
    seq          INTEGER PRIMARY KEY,
    project_id   TEXT COLLATE NOCASE,
    kind         TEXT COLLATE NOCASE,
    number       INTEGER,
    name         TEXT COLLATE NOCASE,
    effort       REAL,
    duration     INTEGER,
    start_date   TEXT COLLATE NOCASE,
    end_date     TEXT COLLATE NOCASE,
    predecessor  TEXT COLLATE NOCASE,
    resources    TEXT COLLATE NOCASE,
    milestone    INTEGER,
    first_period INTEGER,
    last_period  INTEGER
);

CREATE TABLE IF NOT EXISTS report_schedule_periods (
    project_id  TEXT COLLATE NOCASE,
    number      INTEGER,
    label       TEXT COLLATE NOCASE,
    group_label TEXT COLLATE NOCASE
);

-- lookup indexes
CREATE INDEX IF NOT EXISTS ix_report_estimationdata_focsz_prjid ON report_estimationdata (focsz_prjid);
CREATE INDEX IF NOT EXISTS ix_report_estimationdata_focsz_prjname ON report_estimationdata (focsz_prjname);
