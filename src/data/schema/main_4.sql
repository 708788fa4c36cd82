-- Step 4 of the main database. The standard type SDP gets every phase that the
-- task-based report has a column for, each with its tasks, in process order. A phase
-- the type already has (letter case ignored) is left as it is; no row is renamed or
-- removed, and a file whose task master has no SDP type is not given one.
WITH wanted (ord, phase, task) AS (VALUES
    (1, 'Project Initiation', 'Conduct Phase Kickoff Meeting'),
    (2, 'Project Initiation', 'Define Project Scope'),
    (3, 'Project Initiation', 'Identify Stakeholders'),
    (4, 'Project Planning', 'Conduct Phase Kickoff Meeting'),
    (5, 'Project Planning', 'Prepare Project Plan'),
    (6, 'Project Planning', 'Estimate Effort and Cost'),
    (7, 'Requirements Analysis', 'Conduct Phase Kickoff Meeting'),
    (8, 'Requirements Analysis', 'Gather Requirements'),
    (9, 'Requirements Analysis', 'Analyse Requirements'),
    (10, 'SRS Preparation', 'Conduct Phase Kickoff Meeting'),
    (11, 'SRS Preparation', 'Prepare SRS Document'),
    (12, 'SRS Preparation', 'Obtain SRS Sign-off'),
    (13, 'Design', 'Conduct Phase Kickoff Meeting'),
    (14, 'Design', 'High Level Design'),
    (15, 'Design', 'Detailed Design'),
    (16, 'Design', 'Database Design'),
    (17, 'Construction', 'Conduct Phase Kickoff Meeting'),
    (18, 'Construction', 'Coding'),
    (19, 'Construction', 'Code Walkthrough'),
    (20, 'Test Planning', 'Conduct Phase Kickoff Meeting'),
    (21, 'Test Planning', 'Prepare Test Plan'),
    (22, 'Test Planning', 'Prepare Test Cases'),
    (23, 'Unit Testing', 'Conduct Phase Kickoff Meeting'),
    (24, 'Unit Testing', 'Execute Unit Tests'),
    (25, 'Unit Testing', 'Fix Unit Test Defects'),
    (26, 'Integration', 'Conduct Phase Kickoff Meeting'),
    (27, 'Integration', 'Build Integration Release'),
    (28, 'Integration', 'Integrate Modules'),
    (29, 'Integration Testing', 'Conduct Phase Kickoff Meeting'),
    (30, 'Integration Testing', 'Execute Integration Tests'),
    (31, 'Integration Testing', 'Fix Integration Defects'),
    (32, 'System Testing', 'Conduct Phase Kickoff Meeting'),
    (33, 'System Testing', 'Execute System Tests'),
    (34, 'System Testing', 'Fix System Test Defects'),
    (35, 'Review', 'Conduct Phase Kickoff Meeting'),
    (36, 'Review', 'Conduct Design Review'),
    (37, 'Review', 'Conduct Code Review'),
    (38, 'Documentation', 'Conduct Phase Kickoff Meeting'),
    (39, 'Documentation', 'Prepare User Manual'),
    (40, 'Documentation', 'Prepare Installation Guide'),
    (41, 'Training', 'Conduct Phase Kickoff Meeting'),
    (42, 'Training', 'Prepare Training Material'),
    (43, 'Training', 'Conduct User Training'),
    (44, 'User Acceptance', 'Conduct Phase Kickoff Meeting'),
    (45, 'User Acceptance', 'Support Acceptance Testing'),
    (46, 'User Acceptance', 'Obtain Acceptance Sign-off'),
    (47, 'Project Closure', 'Conduct Phase Kickoff Meeting'),
    (48, 'Project Closure', 'Conduct Closure Meeting'),
    (49, 'Project Closure', 'Archive Project Records'),
    (50, 'Post-Delivery', 'Conduct Phase Kickoff Meeting'),
    (51, 'Post-Delivery', 'Provide Warranty Support'),
    (52, 'Post-Delivery', 'Fix Post-Delivery Defects'))
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task)
SELECT 'SDP', wanted.phase, wanted.task FROM wanted
WHERE EXISTS (SELECT 1 FROM tocsz_task_master WHERE foc_sz_prjtype = 'SDP')
  AND NOT EXISTS (SELECT 1 FROM tocsz_task_master m
                  WHERE m.foc_sz_prjtype = 'SDP' AND m.foc_sz_phase = wanted.phase)
ORDER BY wanted.ord;
