-- Step 7 of the main database. The estimation-data refresh recomputes only the
-- projects whose figures may have changed since it last ran. Every write to a table
-- that a technique's figures are read from, and every change to the project columns
-- they depend on, notes the project in estimation_changed (once); the refresh takes the
-- notes away as it stages the projects. The notes are kept by the database itself, so
-- that no writer (a screen, a copy, the samples, another program) can forget them.

CREATE TRIGGER IF NOT EXISTS tr_report_fp_changed_insert AFTER INSERT ON report_fp
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.projectid
        WHERE NEW.projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.projectid);
END;
CREATE TRIGGER IF NOT EXISTS tr_report_fp_changed_update AFTER UPDATE ON report_fp
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.projectid
        WHERE NEW.projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.projectid);
    INSERT INTO estimation_changed (prjid) SELECT OLD.projectid
        WHERE OLD.projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.projectid);
END;
CREATE TRIGGER IF NOT EXISTS tr_report_fp_changed_delete AFTER DELETE ON report_fp
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.projectid
        WHERE OLD.projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.projectid);
END;
CREATE TRIGGER IF NOT EXISTS tr_report_objectpoints_changed_insert AFTER INSERT ON report_objectpoints
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.projectid
        WHERE NEW.projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.projectid);
END;
CREATE TRIGGER IF NOT EXISTS tr_report_objectpoints_changed_update AFTER UPDATE ON report_objectpoints
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.projectid
        WHERE NEW.projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.projectid);
    INSERT INTO estimation_changed (prjid) SELECT OLD.projectid
        WHERE OLD.projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.projectid);
END;
CREATE TRIGGER IF NOT EXISTS tr_report_objectpoints_changed_delete AFTER DELETE ON report_objectpoints
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.projectid
        WHERE OLD.projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.projectid);
END;
CREATE TRIGGER IF NOT EXISTS tr_report_usecase_changed_insert AFTER INSERT ON report_usecase
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.Project_Id
        WHERE NEW.Project_Id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.Project_Id);
END;
CREATE TRIGGER IF NOT EXISTS tr_report_usecase_changed_update AFTER UPDATE ON report_usecase
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.Project_Id
        WHERE NEW.Project_Id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.Project_Id);
    INSERT INTO estimation_changed (prjid) SELECT OLD.Project_Id
        WHERE OLD.Project_Id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.Project_Id);
END;
CREATE TRIGGER IF NOT EXISTS tr_report_usecase_changed_delete AFTER DELETE ON report_usecase
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.Project_Id
        WHERE OLD.Project_Id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.Project_Id);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_task_values_changed_insert AFTER INSERT ON tocsz_task_values
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_project_id
        WHERE NEW.foc_sz_project_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_project_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_task_values_changed_update AFTER UPDATE ON tocsz_task_values
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_project_id
        WHERE NEW.foc_sz_project_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_project_id);
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_project_id
        WHERE OLD.foc_sz_project_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_project_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_task_values_changed_delete AFTER DELETE ON tocsz_task_values
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_project_id
        WHERE OLD.foc_sz_project_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_project_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_loc_changed_insert AFTER INSERT ON tocsz_loc
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.projid
        WHERE NEW.projid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.projid);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_loc_changed_update AFTER UPDATE ON tocsz_loc
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.projid
        WHERE NEW.projid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.projid);
    INSERT INTO estimation_changed (prjid) SELECT OLD.projid
        WHERE OLD.projid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.projid);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_loc_changed_delete AFTER DELETE ON tocsz_loc
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.projid
        WHERE OLD.projid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.projid);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_cocomo1_changed_insert AFTER INSERT ON tocsz_cocomo1
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_prjno
        WHERE NEW.foc_sz_prjno IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_prjno);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_cocomo1_changed_update AFTER UPDATE ON tocsz_cocomo1
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_prjno
        WHERE NEW.foc_sz_prjno IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_prjno);
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_prjno
        WHERE OLD.foc_sz_prjno IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_prjno);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_cocomo1_changed_delete AFTER DELETE ON tocsz_cocomo1
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_prjno
        WHERE OLD.foc_sz_prjno IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_prjno);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_fpamk2_changed_insert AFTER INSERT ON tocsz_fpamk2
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_proj_id
        WHERE NEW.foc_sz_proj_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_proj_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_fpamk2_changed_update AFTER UPDATE ON tocsz_fpamk2
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_proj_id
        WHERE NEW.foc_sz_proj_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_proj_id);
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_proj_id
        WHERE OLD.foc_sz_proj_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_proj_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_fpamk2_changed_delete AFTER DELETE ON tocsz_fpamk2
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_proj_id
        WHERE OLD.foc_sz_proj_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_proj_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_tcaf_changed_insert AFTER INSERT ON tocsz_tcaf
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_projectid
        WHERE NEW.foc_sz_projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_projectid);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_tcaf_changed_update AFTER UPDATE ON tocsz_tcaf
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_projectid
        WHERE NEW.foc_sz_projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_projectid);
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_projectid
        WHERE OLD.foc_sz_projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_projectid);
END;
CREATE TRIGGER IF NOT EXISTS tr_tocsz_tcaf_changed_delete AFTER DELETE ON tocsz_tcaf
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_projectid
        WHERE OLD.foc_sz_projectid IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_projectid);
END;
-- Software size units are kept by the project's name.
CREATE TRIGGER IF NOT EXISTS tr_ssu_summary_changed_insert AFTER INSERT ON ssu_summary
BEGIN
    INSERT INTO estimation_changed (prjid)
        SELECT foc_sz_project_id FROM project p WHERE p.foc_sz_project_name = NEW.ssu_prjname
            AND NOT EXISTS (SELECT 1 FROM estimation_changed c WHERE c.prjid = p.foc_sz_project_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_ssu_summary_changed_update AFTER UPDATE ON ssu_summary
BEGIN
    INSERT INTO estimation_changed (prjid)
        SELECT foc_sz_project_id FROM project p WHERE p.foc_sz_project_name = NEW.ssu_prjname
            AND NOT EXISTS (SELECT 1 FROM estimation_changed c WHERE c.prjid = p.foc_sz_project_id);
    INSERT INTO estimation_changed (prjid)
        SELECT foc_sz_project_id FROM project p WHERE p.foc_sz_project_name = OLD.ssu_prjname
            AND NOT EXISTS (SELECT 1 FROM estimation_changed c WHERE c.prjid = p.foc_sz_project_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_ssu_summary_changed_delete AFTER DELETE ON ssu_summary
BEGIN
    INSERT INTO estimation_changed (prjid)
        SELECT foc_sz_project_id FROM project p WHERE p.foc_sz_project_name = OLD.ssu_prjname
            AND NOT EXISTS (SELECT 1 FROM estimation_changed c WHERE c.prjid = p.foc_sz_project_id);
END;
-- The project's own columns that its staged row is made of.
CREATE TRIGGER IF NOT EXISTS tr_project_changed_insert AFTER INSERT ON project
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_project_id
        WHERE NEW.foc_sz_project_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_project_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_project_changed_update AFTER UPDATE OF foc_sz_project_id,
    foc_sz_project_name, foc_et_est_tech, foc_sz_equi_fp, foc_sz_productivity, foc_sz_prod_type
    ON project
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT NEW.foc_sz_project_id
        WHERE NEW.foc_sz_project_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = NEW.foc_sz_project_id);
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_project_id
        WHERE OLD.foc_sz_project_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_project_id);
END;
CREATE TRIGGER IF NOT EXISTS tr_project_changed_delete AFTER DELETE ON project
BEGIN
    INSERT INTO estimation_changed (prjid) SELECT OLD.foc_sz_project_id
        WHERE OLD.foc_sz_project_id IS NOT NULL AND NOT EXISTS
            (SELECT 1 FROM estimation_changed WHERE prjid = OLD.foc_sz_project_id);
END;
-- The software size unit triggers find projects by name.
CREATE INDEX IF NOT EXISTS ix_project_foc_sz_project_name ON project (foc_sz_project_name);
-- Adding a project allocates it to the local user unless it already is (step 5): the
-- lookup by project needs its own index, or every new project reads the allocations of
-- all the others.
CREATE INDEX IF NOT EXISTS ix_allocation_foc_sz_project_id_foc_sz_empid
    ON allocation (foc_sz_project_id, foc_sz_empid);
