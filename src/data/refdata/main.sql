-- Reference data shipped with a new database. Each section fills its table only
-- while that table holds no row, so a user's own data is never touched.

-- table: tocsz_task_master
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Requirements analysis', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Requirements analysis', 'Identify stakeholders and users');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Requirements analysis', 'Elicit and document requirements');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Requirements analysis', 'Prioritise requirements');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Requirements analysis', 'Review and baseline the requirements document');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Design', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Design', 'Define the system architecture');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Design', 'Design the data model');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Design', 'Design user interfaces');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Design', 'Prepare detailed design of components');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Design', 'Review the design');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Construction', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Construction', 'Set up the development environment');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Construction', 'Code the components');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Construction', 'Write and run unit tests');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Construction', 'Review the code');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Construction', 'Integrate the components');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Testing', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Testing', 'Prepare the test plan');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Testing', 'Write test cases');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Testing', 'Run system tests');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Testing', 'Log and retest defects');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Testing', 'Support user acceptance testing');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Deployment', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Deployment', 'Prepare release notes and installation guide');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Deployment', 'Install the system in production');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Deployment', 'Migrate data');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Deployment', 'Train the users');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Deployment', 'Hand over to support');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Project management', 'Plan the project');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Project management', 'Track progress and report status');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Project management', 'Manage risks and issues');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SDP', 'Project management', 'Close the project');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('QMP', 'Requirements analysis', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('QMP', 'Requirements analysis', 'Assess the current quality system');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('QMP', 'Process definition', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('QMP', 'Process definition', 'Define processes and templates');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('QMP', 'Process definition', 'Review the processes');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('QMP', 'Deployment', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('QMP', 'Deployment', 'Train the teams');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('QMP', 'Deployment', 'Audit compliance');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ODP', 'Requirements analysis', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ODP', 'Requirements analysis', 'Assess organisational needs');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ODP', 'Implementation', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ODP', 'Implementation', 'Carry out the development programme');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ODP', 'Implementation', 'Evaluate the results');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SNAP', 'Requirements analysis', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SNAP', 'Requirements analysis', 'Survey the systems and network');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SNAP', 'Implementation', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SNAP', 'Implementation', 'Install and configure systems');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SNAP', 'Implementation', 'Document the configuration');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SNAP', 'Operation', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('SNAP', 'Operation', 'Monitor and maintain systems');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Requirements analysis', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Requirements analysis', 'Map business processes');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Requirements analysis', 'Perform fit-gap analysis');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Configuration', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Configuration', 'Configure the modules');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Configuration', 'Develop reports and interfaces');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Go-live', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Go-live', 'Migrate master data');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Go-live', 'Train key users');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('ERP', 'Go-live', 'Support the go-live');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Requirements analysis', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Requirements analysis', 'Study the system under test');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Test design', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Test design', 'Prepare the test plan');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Test design', 'Write test cases');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Test execution', 'Conduct Phase Kickoff Meeting');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Test execution', 'Run the tests');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Test execution', 'Report defects');
INSERT INTO tocsz_task_master (foc_sz_prjtype, foc_sz_phase, foc_sz_task) VALUES ('TP', 'Test execution', 'Prepare the test summary report');

-- table: projecttype
INSERT INTO projecttype (prjtype1, prjdesc) VALUES ('SDP', 'Software Development project');
INSERT INTO projecttype (prjtype1, prjdesc) VALUES ('QMP', 'Quality Management project');
INSERT INTO projecttype (prjtype1, prjdesc) VALUES ('ODP', 'Organization Development Project');
INSERT INTO projecttype (prjtype1, prjdesc) VALUES ('SNAP', 'Systems & Network Administration Project');
INSERT INTO projecttype (prjtype1, prjdesc) VALUES ('ERP', 'ERP Implementation Project');
INSERT INTO projecttype (prjtype1, prjdesc) VALUES ('TP', 'Testing Project');

-- table: tocsz_vaf_aid
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Data Communications', '0 - Pure batch processing or a stand-alone PC application with no communication links');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Data Communications', '1 - Batch processing with either remote data entry or remote printing, not both');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Data Communications', '2 - Batch processing with both remote data entry and remote printing');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Data Communications', '3 - Online data capture, or a terminal front end that feeds a batch or query process');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Data Communications', '4 - A full online system, more than a front end, using a single type of communication protocol');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Data Communications', '5 - A full online system, more than a front end, supporting several types of communication protocol');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Distributed Data Processing', '0 - No data is moved between systems and no processing is shared with other components');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Distributed Data Processing', '1 - Data is prepared for the user to process elsewhere, e.g. an export for a spreadsheet or PC database');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Distributed Data Processing', '2 - Data is prepared and sent to another component that processes it, not the end user (e.g. nightly file transfer)');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Distributed Data Processing', '3 - Processing is distributed and data is transferred online, in one direction only');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Distributed Data Processing', '4 - Processing is distributed and data is transferred online, in both directions');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Distributed Data Processing', '5 - Each function runs dynamically on whichever component is most suitable, e.g. load-balanced services');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Performance', '0 - Users state no special response time or throughput requirements');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Performance', '1 - Performance needs are stated and reviewed, but no special design work is needed to meet them');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Performance', '2 - Response time or throughput is critical at peak hours only, no special design for processor use');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Performance', '3 - Response time or throughput is critical all business day, or hand-offs to other systems have fixed deadlines');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Performance', '4 - Strict stated performance needs make performance analysis tasks part of the design work');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Performance', '5 - Performance analysis tools are also used in design, coding or installation to meet the stated needs');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Heavily Used Configuration', '0 - No explicit or implied restrictions on the hardware and environment the system runs on');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Heavily Used Configuration', '1 - Some operational restrictions exist but need no special effort to respect');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Heavily Used Configuration', '2 - Some security or timing considerations apply to the operating environment');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Heavily Used Configuration', '3 - A specific part of the application has particular processor requirements');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Heavily Used Configuration', '4 - Stated restrictions impose special constraints on the application in the central or dedicated processor');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Heavily Used Configuration', '5 - Special constraints apply to the distributed components of the system as well, not only the central processor');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Transaction Rate', '0 - No peak transaction period is expected');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Transaction Rate', '1 - A monthly, quarterly, seasonal or yearly peak is expected, e.g. year-end closing');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Transaction Rate', '2 - A weekly peak transaction period is expected');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Transaction Rate', '3 - A daily peak transaction period is expected, e.g. morning logins or end-of-day posting');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Transaction Rate', '4 - Users state transaction rates high enough that performance analysis is needed during design');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Transaction Rate', '5 - High stated transaction rates need performance analysis plus tools in design, development or installation');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Data Entry', '0 - All transactions are processed in batch, with no interactive data entry');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Data Entry', '1 - 1% to 7% of transactions are entered through interactive screens');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Data Entry', '2 - 8% to 15% of transactions are entered through interactive screens');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Data Entry', '3 - 16% to 23% of transactions are entered through interactive screens');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Data Entry', '4 - 24% to 30% of transactions are entered through interactive screens');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Data Entry', '5 - More than 30% of transactions are entered through interactive screens');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('End-User Efficiency', '0 - No efficiency aids such as menus, online help, function keys, mouse use, pop-ups, defaults or multiple languages');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('End-User Efficiency', '1 - One to three end-user efficiency aids are provided, e.g. menus and online help');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('End-User Efficiency', '2 - Four or five end-user efficiency aids are provided');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('End-User Efficiency', '3 - Six or more efficiency aids are provided, but users state no specific efficiency requirements');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('End-User Efficiency', '4 - Six or more aids, and stated efficiency needs call for human-factors design (fewer keystrokes, sensible defaults)');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('End-User Efficiency', '5 - Six or more aids, and special tools or usability tests are needed to show the efficiency goals are met');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Update', '0 - No internal logical file is updated online');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Update', '1 - One to three control files are updated online, at low volume and with simple recovery');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Update', '2 - Four or more control files are updated online, at low volume and with simple recovery');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Update', '3 - The major internal logical files are updated online');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Update', '4 - Major files are updated online, and protection against data loss is essential and specially designed');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Online Update', '5 - Major files updated online with designed-in loss protection, and high volumes call for highly automated recovery');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Complex Processing', '0 - None of: security-sensitive control, heavy logic, heavy math, much exception handling, many input/output variants');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Complex Processing', '1 - One of the five complexity factors applies, e.g. extensive mathematical processing');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Complex Processing', '2 - Two of the five complexity factors apply, e.g. heavy decision logic plus much exception handling');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Complex Processing', '3 - Three of the five complexity factors apply');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Complex Processing', '4 - Four of the five complexity factors apply');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Complex Processing', '5 - All five complexity factors apply: control and security, logic, math, exceptions and multiple input/output variants');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Reusability', '0 - No code is designed for reuse');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Reusability', '1 - Code is reused only within the application itself');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Reusability', '2 - Under 10% of the application was designed to serve the needs of more than one user group');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Reusability', '3 - 10% or more of the application was designed to serve the needs of more than one user group');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Reusability', '4 - The application is packaged and documented for reuse and is tailored by its users at source-code level');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Reusability', '5 - The application is packaged and documented for reuse and is tailored by its users through parameters only');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Installation Ease', '0 - Users state no special considerations and no special setup is needed to install the system');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Installation Ease', '1 - Users state no special considerations, but a special setup procedure is needed to install');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Installation Ease', '2 - Conversion and installation needs are stated, and installation guides are provided and tested');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Installation Ease', '3 - Conversion and installation needs are stated with tested guides, and the impact of conversion is important');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Installation Ease', '4 - Stated installation needs with tested guides, plus automated conversion and installation tools, tested');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Installation Ease', '5 - Automated, tested conversion and installation tools, and the impact of conversion on the project is important');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Operational Ease', '0 - No special operational features beyond the normal backup procedures');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Operational Ease', '1 - Startup, backup and recovery procedures are provided but need operator intervention');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Operational Ease', '2 - Startup, backup and recovery run without operator intervention');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Operational Ease', '3 - Automated startup, backup and recovery, plus reduced media handling such as fewer tape or disk mounts');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Operational Ease', '4 - Automated startup, backup and recovery, plus minimal handling of media and paper by operators');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Operational Ease', '5 - Unattended operation: no operator action beyond starting and stopping the system, errors are recovered automatically');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Multiple Sites', '0 - Users need the system at only one site or installation');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Multiple Sites', '1 - Several sites are planned, all with identical hardware and software');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Multiple Sites', '2 - Several sites are planned, with similar hardware and software');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Multiple Sites', '3 - Several sites are planned, with differing hardware and software environments');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Multiple Sites', '4 - Several sites with identical or similar environments, plus documentation and a support plan, provided and tested');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Multiple Sites', '5 - Several sites with differing environments, plus documentation and a support plan, provided and tested');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Facilitate Change', '0 - No flexible user queries or reports and no business control tables users can maintain, every change needs IT work');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Facilitate Change', '1 - One change aid, e.g. users can run simple flexible queries and reports on a single file');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Facilitate Change', '2 - Two points of change aids, e.g. simple and average flexible queries across several files');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Facilitate Change', '3 - Three points, e.g. simple, average and complex queries, or one query type plus control tables effective at once');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Facilitate Change', '4 - Four points, e.g. all query types plus user-maintained control tables that take effect the next day');
INSERT INTO tocsz_vaf_aid (foc_sz_gsc, foc_sz_desc) VALUES ('Facilitate Change', '5 - Five points, e.g. flexible queries plus business control tables that users change online with immediate effect');

-- table: tocsz_ucwts
INSERT INTO tocsz_ucwts (ucwts_tf1, ucwts_tf2, ucwts_tf3, ucwts_tf4, ucwts_tf5, ucwts_tf6, ucwts_tf7, ucwts_tf8, ucwts_tf9, ucwts_tf10, ucwts_tf11, ucwts_tf12, ucwts_tf13, ucwts_tw1, ucwts_tw2, ucwts_tw3, ucwts_tw4, ucwts_tw5, ucwts_tw6, ucwts_tw7, ucwts_tw8, ucwts_tw9, ucwts_tw10, ucwts_tw11, ucwts_tw12, ucwts_tw13, ucwts_ef1, ucwts_ef2, ucwts_ef3, ucwts_ef4, ucwts_ef5, ucwts_ef6, ucwts_ef7, ucwts_ef8, ucwts_ew1, ucwts_ew2, ucwts_ew3, ucwts_ew4, ucwts_ew5, ucwts_ew6, ucwts_ew7, ucwts_ew8) VALUES ('Distributed System', 'Response Adjectives', 'End User Efficiency', 'Complex Processing', 'Reusable Code', 'Easy to Install', 'Easy To Use', 'Portable', 'Easy To Change', 'Concurrent', 'Security Features', 'Access for Third Parties', 'Special Training', 2, 1, 1, 1, 1, 0.5, 0.5, 2, 1, 1, 1, 1, 1, 'Familiar With RUP', 'Application Experience', 'Object Oriented Experience', 'Lead Analyst Capability', 'Motivation', 'Stable Requirements', 'Part Time Workers', 'Difficult Programming Language', 1.5, 0.5, 1, 0.5, 1, 2, -1, -1);

-- table: tocsz_comp_types
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Form');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Report');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Program');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Stored Procedure');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Table Script');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('DLL');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Class');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Interface');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Batch Job');
INSERT INTO tocsz_comp_types (foc_pm_comp_type) VALUES ('Document');

-- table: tocsz_attributes
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('LOC');
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('FP');
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('Screens');
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('Reports');
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('Tables');
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('Classes');
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('Use Cases');
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('Test Cases');
INSERT INTO tocsz_attributes (foc_pm_attrib) VALUES ('Pages');

-- table: toccm_chmcategory
INSERT INTO toccm_chmcategory (foccm_chm_category, focm_chm_impact) VALUES ('Requirement Change', 'Moderate');
INSERT INTO toccm_chmcategory (foccm_chm_category, focm_chm_impact) VALUES ('New Requirement', 'Severe');
INSERT INTO toccm_chmcategory (foccm_chm_category, focm_chm_impact) VALUES ('Design Change', 'Moderate');
INSERT INTO toccm_chmcategory (foccm_chm_category, focm_chm_impact) VALUES ('Enhancement', 'Moderate');
INSERT INTO toccm_chmcategory (foccm_chm_category, focm_chm_impact) VALUES ('User Interface Change', 'Minimal');
INSERT INTO toccm_chmcategory (foccm_chm_category, focm_chm_impact) VALUES ('Documentation Change', 'Minimal');
INSERT INTO toccm_chmcategory (foccm_chm_category, focm_chm_impact) VALUES ('Environment Change', 'Severe');
INSERT INTO toccm_chmcategory (foccm_chm_category, focm_chm_impact) VALUES ('Regulatory Change', 'Severe');

-- table: tocbm_bug_type
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Crash or Data Loss', 'Coding', 'Critical');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Security Flaw', 'Design', 'Critical');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Wrong Result', 'Coding', 'Major');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Missing Function', 'Requirements', 'Major');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Misunderstood Requirement', 'Requirements', 'Major');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Performance', 'Design', 'Major');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Interface Mismatch', 'Design', 'Major');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Input Validation', 'Coding', 'Minor');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('User Interface', 'Coding', 'Minor');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Documentation Error', 'Documentation', 'Minor');
INSERT INTO tocbm_bug_type (focbm_real_bug, focbm_bug_source, focbm_bug_severity) VALUES ('Build or Configuration', 'Environment', 'Minor');

-- table: tocsz_cost_items
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (1, 'Desktop computer', 40000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (2, 'Laptop computer', 55000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (3, 'Server hardware', 95000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (4, 'Database licence', 60000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (5, 'Development tool licence', 25000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (6, 'Testing tool licence', 30000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (7, 'Travel (per trip)', 8000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (8, 'Accommodation (per night)', 3000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (9, 'Training (per participant)', 5000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (10, 'Documentation and printing', 2000);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (11, 'Internet connectivity (per month)', 1500);
INSERT INTO tocsz_cost_items (foc_sz_cst_itm_id, foc_sz_cst_itm_desc, foc_sz_cst_itm_utrt) VALUES (12, 'Hosting (per month)', 5000);
-- table: tocsz_tstwts
-- The ten default tests in slot order (their weights add up to 1), then the tools weight.
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Unit Testing', 0.2);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Integration Testing', 0.15);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('System Testing', 0.2);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Acceptance Testing', 0.1);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Load Testing', 0.05);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Parallel Testing', 0.05);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Stress Testing', 0.05);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('End to end testing', 0.1);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Functional Testing', 0.05);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Negative Testing', 0.05);
INSERT INTO tocsz_tstwts (foc_sz_test, foc_sz_tstwt) VALUES ('Tools', 0.8);

-- table: tocsz_aptypes
INSERT INTO tocsz_aptypes (foc_sz_aptype, foc_sz_apwt) VALUES ('Business application (MIS)', 1);
INSERT INTO tocsz_aptypes (foc_sz_aptype, foc_sz_apwt) VALUES ('Web application', 1.1);
INSERT INTO tocsz_aptypes (foc_sz_aptype, foc_sz_apwt) VALUES ('Client-server application', 1.1);
INSERT INTO tocsz_aptypes (foc_sz_aptype, foc_sz_apwt) VALUES ('Data warehouse / reporting', 0.9);
INSERT INTO tocsz_aptypes (foc_sz_aptype, foc_sz_apwt) VALUES ('Scientific / engineering', 1.2);
INSERT INTO tocsz_aptypes (foc_sz_aptype, foc_sz_apwt) VALUES ('System software', 1.3);
INSERT INTO tocsz_aptypes (foc_sz_aptype, foc_sz_apwt) VALUES ('Real-time / embedded', 1.5);

-- table: tocsz_langs
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('Java', 1);
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('C#', 1);
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('C / C++', 1.2);
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('COBOL', 1.1);
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('PL/SQL', 1);
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('Python', 0.9);
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('JavaScript', 0.9);
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('4GL / low-code', 0.8);
INSERT INTO tocsz_langs (foc_sz_lang, foc_sz_langwt) VALUES ('Assembler', 1.5);
