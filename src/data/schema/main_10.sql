-- Step 10 of the main database: the actual effort of a completed project, in
-- person-days, typed by the estimator or brought in with a history of past projects;
-- one row per project that has one. The completion date is the project's actual end
-- date (foc_sz_prj_act_enddt), which the project row already has. A table of its own,
-- created only when missing, so that the step can run again on a file that has it.
CREATE TABLE IF NOT EXISTS project_actual (
    pa_project_id TEXT COLLATE NOCASE NOT NULL UNIQUE,
    pa_actual_pd  REAL NOT NULL
);
