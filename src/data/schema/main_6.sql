-- Step 6 of the main database. The organisational metrics add up the hours of every
-- timesheet row per module and component name and per phase. Indexes that carry the
-- hours let those sums read the index alone, in its order, instead of sorting a
-- million rows or fetching each row from the table.
CREATE INDEX IF NOT EXISTS ix_timesheets_ts_component_ts_module_ts_totaltime
    ON timesheets (ts_component, ts_module, ts_totaltime);
CREATE INDEX IF NOT EXISTS ix_timesheets_ts_description_ts_totaltime
    ON timesheets (ts_description, ts_totaltime);
