-- Step 5 of the main database. The tracking screens list the projects allocated to
-- their user, and the one user of this product is employee 0 (there is no sign-in and
-- no employee row). Every project is therefore allocated to employee 0: a new project
-- by the trigger, in the same statement that adds it, and the projects of an existing
-- file once, here. A project that already has a current allocation to employee 0 is
-- not given a second one.
CREATE TRIGGER IF NOT EXISTS tr_project_allocate_user0 AFTER INSERT ON project
WHEN NOT EXISTS (SELECT 1 FROM allocation a
                 WHERE a.foc_sz_project_id = NEW.foc_sz_project_id AND a.foc_sz_empid = 0
                   AND a.foc_sz_de_allocated_date IS NULL)
BEGIN
    INSERT INTO allocation (foc_sz_project_id, foc_sz_empid, foc_sz_allocated_by,
                            foc_sz_allocated_date, foc_sz_de_allocated_date)
    VALUES (NEW.foc_sz_project_id, 0, 0, NEW.foc_sz_project_start_date, NULL);
END;

INSERT INTO allocation (foc_sz_project_id, foc_sz_empid, foc_sz_allocated_by,
                        foc_sz_allocated_date, foc_sz_de_allocated_date)
SELECT p.foc_sz_project_id, 0, 0, p.foc_sz_project_start_date, NULL FROM project p
WHERE NOT EXISTS (SELECT 1 FROM allocation a
                  WHERE a.foc_sz_project_id = p.foc_sz_project_id AND a.foc_sz_empid = 0
                    AND a.foc_sz_de_allocated_date IS NULL)
ORDER BY p.rowid;

