-- Step 9 of the main database: the register's list of projects, in the order of their
-- names, read from an index instead of sorting every project before the first row.
-- It changes no behaviour.
CREATE INDEX IF NOT EXISTS ix_project_foc_sz_project_name ON project (foc_sz_project_name);
