-- Step 5 of the report database. Beside each project's effort the estimation-data
-- refresh stages the range it is likely to fall in: P10 and P90 in person-days, empty
-- for a project without an effort. A staging made before this step has none, so its
-- generation is forgotten: the next refresh stages every project anew.
ALTER TABLE report_estimationdata ADD COLUMN focsz_pd_p10 REAL;
ALTER TABLE report_estimationdata ADD COLUMN focsz_pd_p90 REAL;
DELETE FROM report_estimationstate;
