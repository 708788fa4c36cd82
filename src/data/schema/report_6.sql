-- Step 6 of the report database. The printed schedule shows beside the planned end the
-- ends at P50, P80 and P90 of the project's effort (ISO dates, empty for a project
-- without an effort) and the sentence that says which efforts they stand for and
-- where their spread comes from. A staging made before this step lacks them until the
-- schedule is printed again, which replaces it.
ALTER TABLE report_schedule ADD COLUMN finish_p50 TEXT COLLATE NOCASE;
ALTER TABLE report_schedule ADD COLUMN finish_p80 TEXT COLLATE NOCASE;
ALTER TABLE report_schedule ADD COLUMN finish_p90 TEXT COLLATE NOCASE;
ALTER TABLE report_schedule ADD COLUMN finish_note TEXT COLLATE NOCASE;
