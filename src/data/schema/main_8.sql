-- Step 8 of the main database: indexes that the benchmarks at 100,000 projects and
-- 1,000,000 hours booked justify. They change no behaviour.

-- Booked hours by project (organisational metrics): the grouped sum reads the index
-- alone, in project order, instead of sorting the whole timesheet table.
CREATE INDEX IF NOT EXISTS ix_timesheets_ts_prjid_ts_totaltime ON timesheets (ts_prjid, ts_totaltime);
