#!/usr/bin/env bash
# Writes the plug-in manifest (UTF-8, no XML declaration) to standard output:
#   resources/generate_manifest.sh > resources/manifest.xml
set -euo pipefail

bundle='quxeno.rcp.plugin.QxBillGsQuantityInput'
action='vendrel.rcp.actions.qd.ExtractCharacterValue'

# Action sets: id and the menubar path of their one action.
action_sets=(
  'vendrel.rcp.billmenu.qd.ExtractCharacterActionSet|quantitymenu/quantityfirstgroup'
  'vendrel.rcp.billmenu.qd.XLExtractCharacterActionSet|xlquantitymenu/quantityfirstgroup'
  'vendrel.rcp.billmenu.qd.DLXLExtractCharacterActionSet|dlxlquantitymenu/quantityfirstgroup'
)

# Tab panels: caption, icon, factory key, panel id.
tab_panels=(
  '建筑概算工程量|toolicon16\JzGs.gif|ResourceInputPanels.CJzGsQuantityInputPanel|qx.ResourceInput.CJzGsQuantityInputPanel'
  '余物清理建筑概算工程量|toolicon16\JzGs.gif|ResourceInputPanels.CCcJzGsQuantityInputPanel|qx.ResourceInput.CCcJzGsQuantityInputPanel'
  '安装概算工程量|toolicon16\AzGs.gif|ResourceInputPanels.CAzGsQuantityInputPanel|qx.ResourceInput.CAzGsQuantityInputPanel'
  '余物清理安装概算工程量|toolicon16\AzGs.gif|ResourceInputPanels.CCcAzGsQuantityInputPanel|qx.ResourceInput.CCcAzGsQuantityInputPanel'
  '架线概算工程量|toolicon16\AzGs.gif|ResourceInputPanels.CJxGsQuantityInputPanel|qx.ResourceInput.CJxGsQuantityInputPanel'
  '余物清理架线概算工程量|toolicon16\AzGs.gif|ResourceInputPanels.CCcJxGsQuantityInputPanel|qx.ResourceInput.CCcJxGsQuantityInputPanel'
  '架线预算工程量|toolicon16\AzGs.gif|ResourceInputPanels.CJxGsQuantityInputPanel|qx.ResourceInput.CJxYsQuantityInputPanel'
  '余物清理架线预算工程量|toolicon16\AzGs.gif|ResourceInputPanels.CCcJxGsQuantityInputPanel|qx.ResourceInput.CCcJxYsQuantityInputPanel'
  '通信概算工程量|toolicon16\AzGs.gif|ResourceInputPanels.CTxGsQuantityInputPanel|qx.ResourceInput.CTxGsQuantityInputPanel'
)

# Client editor groups, in document order: edition, discipline word, quantity word, and the twin
# that follows the plain editor (an empty-edition one, a residue-clearing one, or none); the
# three purchase-suffixed editors come last in each group.
editor_groups=(
  '2011版|建筑|概算|empty'
  '2011版|安装|概算|empty'
  '2011版|架线|概算|none'
  '2011版|通信|概算|none'
  '2014版|建筑|概算|residue'
  '2014版|安装|概算|residue'
  '2014版|架线|概算|residue'
  '2014版|架线|预算|residue'
  '2014版|通信|概算|none'
)
host_panels=(qx.ResourceInput.BillPanel qx.ResourceInput.RationPanel qx.ResourceInput.MaterialPanel
  qx.ResourceInput.EquipmentPanel)

declare -A panel_of_caption
for row in "${tab_panels[@]}"; do
  IFS='|' read -r caption _ _ id <<<"$row"
  panel_of_caption[$caption]=$id
done

tab() { printf '          <TabPanel id="%s" ShowSearch="%s" SingleSel="False"/>\n' "$1" "$2"; }

# editor WORDS EDITION SUFFIXES: discipline and quantity word, edition, purchase suffixes.
editor() {
  local words=$1 edition=$2 suffixes=$3 panel
  printf '      <ClientEditor Name="%s工程量录入_%s%s">\n' "$words" "$edition" "$suffixes"
  printf '        <ResourceInputPanels BeModel="False" DlgTitle="资源录入" InputButtonText="插入" CanDragInput="True">\n'
  for panel in "${host_panels[@]}"; do tab "$panel" True; done
  [[ $suffixes == *_采购材料* ]] && tab qx.ResourceInput.CgMatPanel True
  [[ $suffixes == *_采购设备* ]] && tab qx.ResourceInput.CgEquipPanel True
  tab qx.ResourceInput.CollectPanel False
  tab "${panel_of_caption[${words}工程量]}" False
  printf '        </ResourceInputPanels>\n      </ClientEditor>\n'
}

cat <<HEAD
<vendrol>
  <Manifest>
    <Bundle-Name>$bundle</Bundle-Name>
    <Bundle-SymbolicName>$bundle</Bundle-SymbolicName>
    <Bundle-Version>1.0.0.1</Bundle-Version>
    <Bundle-Activator>rcp::core::app::QxBillGsQuantityInput</Bundle-Activator>
    <Require-Bundle>vendrel.ui,vendrel.core.runtime</Require-Bundle>
  </Manifest>
  <plugin>
    <extension point="vendrel.ui.actionSets">
HEAD
for row in "${action_sets[@]}"; do
  IFS='|' read -r id path <<<"$row"
  printf '      <actionSet id="%s" label="概算转清单特有功能" visible="false">\n' "$id"
  printf '        <action id="%s" class="%s" label="项目特征值套取(&amp;Q)" menubarPath="%s"/>\n' \
    "$action" "$action" "$path"
  printf '      </actionSet>\n'
done
printf '    </extension>\n    <extension point="ExtendPoint.ResourceInputPanels">\n'
for row in "${tab_panels[@]}"; do
  IFS='|' read -r caption icon class id <<<"$row"
  printf '      <TabPanel name="%s" icon="%s" class="%s" id="%s"/>\n' "$caption" "$icon" "$class" "$id"
done
printf '    </extension>\n    <extension point="ExtendPoint.ResourceInputPanels">\n'
for row in "${editor_groups[@]}"; do
  IFS='|' read -r edition discipline quantity twin <<<"$row"
  editor "$discipline$quantity" "$edition" ''
  case $twin in
    empty) editor "$discipline$quantity" '' '' ;;
    residue) editor "余物清理$discipline$quantity" "$edition" '' ;;
  esac
  for suffixes in _采购材料 _采购设备 _采购材料_采购设备; do
    editor "$discipline$quantity" "$edition" "$suffixes"
  done
done
printf '    </extension>\n  </plugin>\n</vendrol>\n'
