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

-- lookup indexes
CREATE INDEX IF NOT EXISTS ix_report_estimationdata_focsz_prjid ON report_estimationdata (focsz_prjid);
CREATE INDEX IF NOT EXISTS ix_report_estimationdata_focsz_prjname ON report_estimationdata (focsz_prjname);
