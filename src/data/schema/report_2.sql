-- Step 2 of the report database. The lines of a tracking report are printed in the
-- order they were added, which the sequence column keeps. A key column cannot be
-- added to an existing table, so the staging table is made anew: it holds only the
-- lines of the last print, which the next print replaces anyway.
DROP TABLE IF EXISTS tbl_prj_status;
CREATE TABLE tbl_prj_status (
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
