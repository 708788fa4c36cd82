-- Step 7 of the report database. The summary prints P50 of each project's effort
-- beside P10 and P90: the likely figure of the technique's history model, which can
-- differ from the point estimate when the history says the technique runs over or
-- under. A staging made before this step has none, so its generation is forgotten:
-- the next refresh stages every project anew.
ALTER TABLE report_estimationdata ADD COLUMN focsz_pd_p50 REAL;
DELETE FROM report_estimationstate;
